#!/usr/bin/env bash
# The sample control libraries from outside: what vbhost reads of them and what their files
# hold.
#   cli_test.sh VBHOST_DIR SAMPLES_BIN GOLDEN_DIR SAMPLES_SOURCE OBJDUMP
# For each library: --dump-model prints exactly the model the library is meant to register
# (the goldens in GOLDEN_DIR were written by hand, not taken from a run), in design and in
# run mode; the exports are WEP, VBINITCC, the control procedure and ABOUTDLGPROC at their
# ordinals, and nothing else; the only imports are KERNEL, USER, GDI and the host (and, in
# the Free Pascal build, the OLEAUT32 of its run time); "..." on the About line (property 3)
# opens the About box once, and on another line nothing; the module definition names the
# module and its description.
set -uo pipefail
vbhost_dir=$1 bin=$2 golden=$3 source=$4 objdump=$5
source "$(dirname "$0")/../support/wine-test.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/samples-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
vbhost=$vbhost_dir/vbhost.exe

# What the C builds import; Free Pascal's run time adds OLEAUT32 (its wide strings).
c_imports="GDI32.DLL KERNEL32.DLL USER32.DLL VBAPI.DLL "
fpc_imports="GDI32.DLL KERNEL32.DLL OLEAUT32.DLL USER32.DLL VBAPI.DLL "

# sample FILE GOLDEN PROC ABOUT_ORDINAL WEP_ORDINAL MODULE DEF DESCRIPTION IMPORTS
sample() {
  local file=$1 model=$2 proc=$3 about=$4 wep=$5 module=$6 def=$7 description=$8 imported=$9
  local lib; lib=$(winpath "$bin/$file")
  run "$file-dump" 0 --dump-model "$lib" && expect_text "$file-dump" "$(cat "$golden/$model")"
  run "$file-dump-run" 0 --run --dump-model "$lib" &&
    expect_text "$file-dump-run" "$(cat "$golden/$model")"
  run "$file-popup" 0 --popup "$lib" 3 &&
    expect_text "$file-popup" '{"result": 1, "dialogs": ["ABOUT"], "closed": true}'
  run "$file-popup-other" 0 --popup "$lib" 10 &&
    expect_text "$file-popup-other" '{"result": 0, "dialogs": [], "closed": true}'

  "$objdump" -p "$bin/$file" >"$work/$file.dump"
  # "[   k] NAME" lines of the name table give each name its ordinal less the base.
  local exports expected base
  base=$(sed -n 's/^Ordinal Base\s*//p' "$work/$file.dump")
  exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' "$work/$file.dump" |
            sed -n 's/^\s*\[\s*\([0-9]*\)\] \(.*\)$/\2 \1/p' | awk -v b="$base" '{print $1, $2 + b}' |
            sort | tr '\n' ' ')
  expected=$(printf '%s\n' "WEP $wep" "VBINITCC 2" "$proc 3" "ABOUTDLGPROC $about" | sort | tr '\n' ' ')
  [ "$exports" = "$expected" ] && echo "ok   $file-exports" || fail "$file-exports: $exports"
  local imports
  imports=$(sed -n 's/^\s*DLL Name: //p' "$work/$file.dump" | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
  [ "$imports" = "$imported" ] && echo "ok   $file-imports" || fail "$file-imports: $imports"
  local name
  name=$(sed -n 's/^Name \s*[0-9a-f]* //p' "$work/$file.dump")
  [ "${name%.*}" = "$module" ] && echo "ok   $file-module" || fail "$file-module: $name"
  if [ -n "$def" ]; then
    grep -qx "LIBRARY *$module" "$def" && grep -qx "DESCRIPTION *'$description'" "$def" &&
      echo "ok   $file-def" || fail "$file-def: $(grep -E 'LIBRARY|DESCRIPTION' "$def")"
  fi
}

sample BEACON.VBX beacon.json BEACONCTLPROC 4 1 Beacon "$source/beacon/BEACON.def" \
  "Visual Basic Beacon Custom Control" "$c_imports"
sample ZOETROPE.VBX zoetrope.json ZOETROPECTLPROC 4 1 Zoetrope "$source/zoetrope/ZOETROPE.def" \
    "Visual Basic Zoetrope Custom Control" "$c_imports"
sample TAPESTRY.VBX tapestry.json TAPESTRYCTLPROC 4 1 Tapestry "$source/tapestry/c/TAPESTRY.def" \
    "Visual Basic Tapestry Custom Control" "$c_imports"
sample TAPESTRY.DLL tapestry-delphi.json TAPESTRYCTLPROC 5 4 TAPESTRY "" "" "$fpc_imports"

finish
