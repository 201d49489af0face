#!/usr/bin/env bash
# vbapi.h compiles warning-clean under -Wall with every window message of the catalogs
# (texts 16 to 238) as a case label of one switch, the way a generated control procedure
# with every message selected has them.
#   header_test.sh GCC VBAPI_H CATALOGS WORKDIR
set -euo pipefail
gcc=$1 header=$2 catalogs=$3 work=$4
mkdir -p "$work"
src=$work/all_messages.c
names=$(awk '/^[0-9]+ "/ { n = $1 + 0; if (n >= 16 && n <= 238) { gsub(/"/, "", $2); print $2 } }' "$catalogs")
count=$(wc -w <<<"$names")
[ "$count" -eq 223 ] || { echo "expected 223 catalog messages, found $count" >&2; exit 1; }
{
  echo '#include <windows.h>'
  echo "#include \"$header\""
  echo 'LONG FAR PASCAL _export AllCtlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp)'
  echo '{'
  echo '    switch (msg)'
  echo '        {'
  for m in $names; do printf '        case %s:\n            break;\n' "$m"; done
  echo '        case WM_USER:'
  echo '            break;'
  echo '        }'
  echo '    return VBDefControlProc(hctl, hwnd, msg, wp, lp);'
  echo '}'
} >"$src"
"$gcc" -Wall -Wextra -Werror -c "$src" -o "$work/all_messages.o"
echo "vbapi.h: $count catalog messages as case labels compile cleanly"
