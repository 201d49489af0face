#!/usr/bin/env bash
# End-to-end test of generated projects: each description of the table is written by
# quillon-gen for a compiler, the project is built the way its family builds here, the library
# is loaded into the host (vbhost.exe under Wine) and what it registers is compared with the
# description (e2e-compare).
#
#   run-e2e.sh c|pascal WORKDIR DESCRIPTION.json...
#
# C family (Visual C++ 1.x, Borland C++ 4.x): the generated F.c with F.h and the copied
# vbapi.h, compiled by x86_64-w64-mingw32-gcc into a DLL with the resources of the copied
# F.rc (windres) and the copied vbapi.lib.
# Pascal family (Pascal 7.0, Delphi): the generated F.pas or F.dpr, after fpc-rewrite.pl,
# compiled by Free Pascal for Win64 in TP mode (Integer of 2 bytes) with records packed to
# 1 byte and warnings as errors, against the copied VBApi unit (vbapi.tpw or vbapi.dcu,
# which carry its source), Free Pascal's Windows units (E2E_FPC_UNITS) and the stand-ins of
# WinTypes and WinProcs (fpc/).
#
# A project saved without its resource file is built with supplied.rc, the resource script
# a user of such a project brings. A description with a NAME.refused file beside it is
# refused by quillon-gen (exit 2, nothing written) for each compiler that file names, one a
# line. Before any build, the generated sources are checked for what the 16-bit compilers
# refuse and the build compilers let through (e2e-compare static). After the build, a probe
# compiled the same way prints the size and field offsets of the control's record, which must
# be those of the model (e2e-compare probe, layout).
#
# Besides the table, E2E_RANDOM_COUNT random descriptions (default 16) are built for both
# compilers of the family, made by e2e-compare random from the seeds E2E_RANDOM_SEED
# (default 1) on; a failing one names its seed, and
#   E2E_RANDOM_SEED=SEED E2E_RANDOM_COUNT=1 ctest -R e2e.FAMILY
# builds that one again.
#
# Environment: QUILLON_GEN, E2E_COMPARE (native tools), QUILLON_SUPPORT (the staged support
# files), VBHOST_EXE (beside VBAPI.DLL), E2E_VALUES_EXE (e2e-values.exe),
# E2E_FPC_UNITS (Pascal), QUILLON_WINE_ENV and QUILLON_WINE_DIR (tools/wine-env.sh),
# E2E_JOBS (parallel cases, default 4), E2E_RANDOM_COUNT, E2E_RANDOM_SEED.
set -uo pipefail

# One case: a description built for one compiler. Prints "ok" and the case, or "FAIL", the
# reason and the case's log, and then exits 1.
one_case() {
  local desc=$1 compiler=$2 work=$3
  local base tag dir proj
  base=$(basename "$desc" .json)
  tag=$(tr -dc 'A-Za-z0-9' <<<"$compiler")
  dir=$work/$base-$tag
  proj=$dir/project
  rm -rf "$dir"
  mkdir -p "$dir"
  local log=$dir/log.txt
  step() { echo "+ $*" >>"$log"; "$@" >>"$log" 2>&1; }
  local rerun=
  case $base in
    random-*) rerun=" (rerun: E2E_RANDOM_SEED=${base#random-} E2E_RANDOM_COUNT=1, description $dir/description.json)" ;;
  esac
  failed() { echo "FAIL $base ($compiler): $1$rerun"; sed 's/^/    /' "$log"; exit 1; }

  step "$E2E_COMPARE" variant "$desc" "$compiler" "$dir/description.json" || failed "description"
  local file
  file=$(sed -n 's/^ *"fileName": "\(.*\)",\?$/\1/p' "$dir/description.json" | head -1)
  # The description gives no projectDirectory, so the files name their folder by its Windows
  # path, which holds at most 79 characters: they are written through a short link to the
  # case's folder, so that a deep build tree fits too.
  short_link=$(mktemp -d /tmp/qe2e.XXXXXX) && ln -s "$dir" "$short_link/case" || failed "no short link in /tmp"
  trap 'rm -rf "$short_link"' EXIT
  local out=$short_link/case/project

  # A description this compiler must refuse: exit 2 with a message, and no file written.
  local refused=${desc%.json}.refused
  if [ -f "$refused" ] && grep -qxF "$compiler" "$refused"; then
    echo "+ $QUILLON_GEN $dir/description.json --out $out (refused)" >>"$log"
    "$QUILLON_GEN" "$dir/description.json" --out "$out" --support "$QUILLON_SUPPORT" >"$dir/refusal.txt" 2>&1
    local status=$?
    cat "$dir/refusal.txt" >>"$log"
    [ "$status" -eq 2 ] || failed "quillon-gen answered $status, not 2 (refused)"
    [ -s "$dir/refusal.txt" ] || failed "quillon-gen refused without a message"
    [ -z "$(ls -A "$proj" 2>/dev/null)" ] || failed "quillon-gen refused but wrote files"
    echo "ok   $base ($compiler): refused: $(head -1 "$dir/refusal.txt")"
    return
  fi

  step "$QUILLON_GEN" "$dir/description.json" --out "$out" --support "$QUILLON_SUPPORT" ||
    failed "quillon-gen did not write the whole project"
  step "$E2E_COMPARE" static "$compiler" "$proj" "$file" ||
    failed "the generated sources hold what $compiler refuses"

  local lib=$dir/$file.dll
  case $compiler in
    "Visual C++ 1.x"|"Borland C++ 4.x")
      # Without a copied vbapi.h the source includes <vbapi.h>, found where the kit keeps it.
      local api=$proj/vbapi.lib
      [ -f "$api" ] || api=$QUILLON_SUPPORT/vbapi.lib
      # Without "Create Resource File" the project has no F.rc: the user brings their own.
      local rc=$file.rc
      [ -f "$proj/$rc" ] || rc=$E2E_DIR/supplied.rc
      (cd "$proj" && step x86_64-w64-mingw32-windres -I . -i "$rc" -O coff -o "$dir/$file.res.o") ||
        failed "windres of $rc"
      # Warnings are errors, except the one the About procedure's text itself causes (its
      # EndDialog and return lines are indented alike under one if).
      (cd "$proj" && step x86_64-w64-mingw32-gcc -shared -Wall -Werror -Wno-misleading-indentation \
         -I "$QUILLON_SUPPORT" -o "$lib" \
         "$file.c" "$dir/$file.res.o" "$api" -static-libgcc) || failed "compile of $file.c"
      # The layout probe: the structure of F.h as this compiler lays it out.
      step "$E2E_COMPARE" probe "$dir/description.json" "$compiler" "$proj" "$dir/probe.c" &&
        step x86_64-w64-mingw32-gcc -I "$proj" -I "$QUILLON_SUPPORT" -o "$dir/probe.exe" \
          "$dir/probe.c" -static-libgcc || failed "compile of the layout probe"
      ;;
    "Pascal 7.0"|"Delphi")
      local src=$file.pas unit=vbapi.tpw
      [ "$compiler" = Delphi ] && src=$file.dpr unit=vbapi.dcu
      local build=$dir/fpc
      mkdir -p "$build"
      [ -f "$proj/$unit" ] || unit=$QUILLON_SUPPORT/$unit
      cp "$proj/$unit" "$build/vbapi.pas" 2>/dev/null || cp "$unit" "$build/vbapi.pas"
      # {$R F} needs F.res; without "Create Resource File" the user brings their own.
      if [ -f "$proj/$file.res" ]; then
        cp "$proj/$file.res" "$build/"
      else
        step x86_64-w64-mingw32-windres -i "$E2E_DIR/supplied.rc" -O res -o "$build/$file.res" ||
          failed "windres of supplied.rc"
      fi
      step perl "$E2E_DIR/fpc-rewrite.pl" "$proj/$src" "$build/$src" || failed "rewrite of $src"
      echo "+ diff $src (generated) $src (rewritten)" >>"$log"
      diff "$proj/$src" "$build/$src" >>"$log"
      # TP mode: Integer is 2 bytes, as in Pascal 7.0 and Delphi 1 (Delphi mode makes it 4 and
      # puts every later field off the offset the model gives it).
      local fpc=(ppcx64 -n -Twin64 -Px86_64 -Mtp -CPPACKRECORD=1 -FaWindows -Fu"$E2E_FPC_UNITS" -Fu. -FU.)
      (cd "$build" && step "${fpc[@]}" -Se50 -Sew -vew -o"$lib" "$src") || failed "Free Pascal compile of $src"
      # The layout probe: the record of the unit as this compiler lays it out.
      step "$E2E_COMPARE" probe "$dir/description.json" "$compiler" "$proj" "$build/probe.pas" &&
        (cd "$build" && step "${fpc[@]}" -o"$dir/probe.exe" probe.pas) ||
        failed "Free Pascal compile of the layout probe"
      ;;
    *) failed "no build for $compiler" ;;
  esac

  echo "+ probe.exe" >>"$log"
  "$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$dir/probe.exe" >"$dir/layout.txt" 2>>"$log" ||
    failed "the layout probe"
  step "$E2E_COMPARE" layout "$dir/description.json" "$compiler" "$E2E_VALUES" "$dir/layout.txt" ||
    failed "the record's layout differs from the model's offsets"

  local winlib
  winlib="Z:${lib//\//\\}"
  host() { "$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$VBHOST_EXE" "$@"; }
  echo "+ vbhost --dump-model $winlib" >>"$log"
  host --dump-model "$winlib" >"$dir/model.json" 2>>"$log" || failed "vbhost --dump-model"
  echo "+ vbhost --defsize $winlib" >>"$log"
  host --defsize "$winlib" >"$dir/defsize.json" 2>>"$log" || failed "vbhost --defsize"
  echo "+ vbhost --popup $winlib 3" >>"$log"
  host --popup "$winlib" 3 >"$dir/popup3.json" 2>>"$log" || failed "vbhost --popup 3"
  echo "+ vbhost --popup $winlib 4" >>"$log"
  host --popup "$winlib" 4 >"$dir/popup4.json" 2>>"$log" || failed "vbhost --popup 4"
  "$E2E_COMPARE" methods "$desc" "$compiler" "$E2E_VALUES" >"$dir/methods.txt" 2>>"$log" ||
    failed "e2e-compare methods"
  : >"$dir/methods.json"
  local msg wp
  while read -r msg wp; do
    echo "+ vbhost --send $winlib $msg $wp" >>"$log"
    host --send "$winlib" "$msg" "$wp" 0 >"$dir/send.json" 2>>"$log" || failed "vbhost --send"
    sed "s/^{/{\"wp\": $wp, /" "$dir/send.json" >>"$dir/methods.json"
  done <"$dir/methods.txt"
  step "$E2E_COMPARE" check "$desc" "$compiler" "$E2E_VALUES" "$dir/model.json" "$dir/defsize.json" \
    "$dir/popup3.json" "$dir/popup4.json" "$dir/methods.json" ||
    failed "the registered model differs from the description"
  echo "ok   $base ($compiler)"
}

# xargs runs each case as: run-e2e.sh --case WORKDIR DESCRIPTION COMPILER
if [ "${1:-}" = --case ]; then
  one_case "$3" "$4" "$2"
  exit
fi

family=$1 work=$2
shift 2
export E2E_DIR
E2E_DIR=$(cd "$(dirname "$0")" && pwd)
case $family in
  c) compilers=("Visual C++ 1.x" "Borland C++ 4.x") ;;
  pascal) compilers=("Pascal 7.0" "Delphi") ;;
  *) echo "usage: run-e2e.sh c|pascal WORKDIR DESCRIPTION.json..." >&2; exit 2 ;;
esac
mkdir -p "$work"
start=$SECONDS
# The numbers of the words generated code uses, as the platform's headers and vbapi.h give them.
export E2E_VALUES=$work/values.json
"$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$E2E_VALUES_EXE" >"$E2E_VALUES" ||
  { echo "e2e-values.exe failed" >&2; exit 1; }
# The random descriptions, one per seed.
mkdir -p "$work/random"
rm -f "$work"/random/random-*.json
count=${E2E_RANDOM_COUNT:-16} seed=${E2E_RANDOM_SEED:-1}
for ((i = 0; i < count; i++)); do
  "$E2E_COMPARE" random $((seed + i)) "$family" "$work/random/random-$((seed + i)).json" ||
    { echo "FAIL random-$((seed + i)): e2e-compare random made no description" >&2; exit 1; }
  set -- "$@" "$work/random/random-$((seed + i)).json"
done
for desc in "$@"; do
  for compiler in "${compilers[@]}"; do
    printf '%s\0%s\0' "$desc" "$compiler"
  done
done | xargs -0 -n 2 -P "${E2E_JOBS:-4}" "$0" --case "$work" >"$work/results.txt" 2>&1
cat "$work/results.txt"
echo "$(grep -c '^ok' "$work/results.txt") of $(( $# * ${#compilers[@]} )) cases passed in $(( SECONDS - start )) s"
! grep -q '^FAIL' "$work/results.txt" && [ "$(grep -c '^ok' "$work/results.txt")" -eq $(( $# * ${#compilers[@]} )) ]
