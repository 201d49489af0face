#!/usr/bin/env bash
# The Windows build of the help compiler, run under Wine, compiles the help project Save
# writes for every end-to-end description (its own compiler, context help on) without an
# error or a warning: the project's Windows paths (Z:\ for the project, C:\ for its roots)
# are Wine's own drives here, with no drive option.
#   generated-help-under-wine.sh QUILLON-HC.EXE QUILLON-GEN SUPPORT WORKDIR DESCRIPTION.json...
set -uo pipefail
exe=$1 gen=$2 support=$3 work=$4
shift 4
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../support/wine-test.sh"
# Each project is written through a short link in /tmp: its folder's Windows path becomes
# the project directory, which holds at most 79 characters, and a build tree may lie deeper.
short=$(mktemp -d /tmp/qhelp.XXXXXX) || { echo "FAIL: no short folder in /tmp"; exit 1; }
trap 'rm -rf "$short"' EXIT
failed=0
for desc in "$@"; do
  name=$(basename "$desc" .json)
  # A description its own compiler must refuse (NAME.refused lists it) has no project.
  compiler=$(sed -n 's/^ *"compiler": "\(.*\)",\?$/\1/p' "$desc" | head -1)
  if [ -f "${desc%.json}.refused" ] && grep -qxF "${compiler:-Delphi}" "${desc%.json}.refused"; then
    echo "ok   $name: refused for ${compiler:-Delphi}"
    continue
  fi
  dir=$work/$name
  mkdir -p "$dir"
  if grep -q '"contextHelp"' "$desc"; then
    sed 's/"contextHelp": *false/"contextHelp": true/' "$desc" >"$dir/d.json"
  else
    sed '0,/{/s//{\n  "contextHelp": true,/' "$desc" >"$dir/d.json"
  fi
  ln -s "$dir" "$short/$name"
  "$gen" "$dir/d.json" --out "$short/$name/project" --support "$support" >"$dir/gen.log" 2>&1 ||
    { echo "FAIL $name: quillon-gen"; cat "$dir/gen.log"; failed=1; continue; }
  hpj=$(ls "$short/$name"/project/*.hpj)
  "$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$exe" "$(winpath "$hpj")" >"$dir/hc.log" 2>&1
  status=$?
  if [ $status -ne 0 ] || grep -q -E 'error:|warning:' "$dir/hc.log" || ! ls "$dir"/project/*.HLP >/dev/null 2>&1; then
    echo "FAIL $name: quillon-hc.exe ended with $status"
    cat "$dir/hc.log"
    failed=1
    continue
  fi
  echo "ok   $name: $(tail -1 "$dir/hc.log")"
done
exit $failed
