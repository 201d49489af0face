#!/usr/bin/env bash
# The Windows build of the help compiler, run under Wine on QUILLON.HPJ, writes the very
# bytes the native build wrote at build time (both with SOURCE_DATE_EPOCH=0).
#   hc-under-wine.sh QUILLON-HC.EXE PROJECT.HPJ EXPECTED.HLP WORKDIR
set -euo pipefail
exe=$1 project=$2 expected=$3 work=$4
mkdir -p "$work"
rm -f "$work/OUT.HLP"
source "$(dirname "$0")/../support/wine-test.sh"
SOURCE_DATE_EPOCH=0 "$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$exe" "$(winpath "$project")" \
  -o "$(winpath "$work/OUT.HLP")" >"$work/log.txt" 2>&1 || { cat "$work/log.txt"; exit 1; }
cat "$work/log.txt"
cmp "$expected" "$work/OUT.HLP"
echo "quillon-hc.exe wrote the same $(stat -c %s "$expected") bytes as the native build"
