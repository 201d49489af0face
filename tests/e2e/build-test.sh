#!/usr/bin/env bash
# quillon-gen --build and --try, as a control author runs them:
#   - the examples (tests/native/cli/examples, each for its own compiler) and a few
#     descriptions of the table for each of the four compilers are written and built by
#     `quillon-gen --out DIR --build`, which prints each command it runs; the library
#     DIR/F.VBX is loaded into the host and what it registers is compared with the
#     description (host-check.sh);
#   - with PATH lacking the compilers, --build names each missing one with its Debian
#     package and exits 1, the project written;
#   - a saved project whose F.c the author broke, built again from its F.qln: the compiler's
#     message, exit 1; a header the compiler refuses makes quillon-gen --build exit 1 the same way;
#   - without prepared Free Pascal units the recipe builds them into the cache folder;
#   - --try starts DEMO.EXE with a form of the library's folder (its title names F.FRM),
#     and a screenshot of it is kept (try.png) to be looked at.
#
#   build-test.sh WORKDIR DESCRIPTION...   (the descriptions built for every compiler)
#
# Environment: as run-e2e.sh, and QUILLON_RECIPE_DIR (recipe/), QUILLON_DEMO_EXE.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
examples=$here/../native/cli/examples
# shellcheck source=tests/e2e/host-check.sh
. "$here/host-check.sh"
work=$1
shift
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# Each case gets a short folder: the projects name their folder by its Windows path, which
# holds at most 79 characters.
short=$(mktemp -d /tmp/qbuild.XXXXXX)
trap 'rm -rf "$short"' EXIT

export E2E_VALUES=$work/values.json
"$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$E2E_VALUES_EXE" >"$E2E_VALUES" || { echo "e2e-values.exe failed"; exit 1; }

# One case: DESCRIPTION (for COMPILER) built by quillon-gen --build and loaded into the host.
build_case() {
  local desc=$1 compiler=$2 name=$3
  local dir=$work/$name out=$short/$name
  mkdir -p "$dir"
  local log=$dir/log.txt
  local file
  file=$(sed -n 's/^ *{\? *"fileName": "\([^"]*\)".*/\1/p' "$desc" | head -1)
  if ! "$QUILLON_GEN" "$desc" --out "$out" --support "$QUILLON_SUPPORT" --build >"$log" 2>&1; then
    fail "$name: quillon-gen --build exited with $?"; sed 's/^/    /' "$log"; return
  fi
  local tool="+ x86_64-w64-mingw32-gcc"
  case $compiler in "Pascal 7.0" | Delphi) tool="+ ppcx64" ;; esac
  grep -q "^$tool " "$log" || { fail "$name: the compiler's command is not printed"; sed 's/^/    /' "$log"; return; }
  [ -f "$out/$file.VBX" ] || { fail "$name: no $file.VBX"; return; }
  if ! host_check "$desc" "$compiler" "$out/$file.VBX" "$dir" "$log"; then
    fail "$name: $HOST_CHECK_FAILURE"; sed 's/^/    /' "$log"; return
  fi
  echo "ok   $name"
}

for desc in "$examples"/*.json; do
  compiler=$(sed -n 's/^ *"compiler": "\(.*\)",\?$/\1/p' "$desc" | head -1)
  build_case "$desc" "${compiler:-Delphi}" "example-$(basename "$desc" .json)"
done
for desc in "$@"; do
  for compiler in "Visual C++ 1.x" "Borland C++ 4.x" "Pascal 7.0" "Delphi"; do
    tag=$(tr -dc 'A-Za-z0-9' <<<"$compiler")
    name=$(basename "$desc" .json)-$tag
    mkdir -p "$work/$name"
    "$E2E_COMPARE" variant "$desc" "$compiler" "$work/$name/description.json" || { fail "$name: no variant"; continue; }
    build_case "$work/$name/description.json" "$compiler" "$name"
  done
done

# A PATH without the compilers: every program of the system's folders but the compilers'.
nocc=$work/path-without-compilers
mkdir -p "$nocc"
for d in /usr/local/bin /usr/bin /bin; do
  for p in "$d"/*; do
    case $(basename "$p") in x86_64-w64-mingw32-* | ppcx64* | fpc* | ppc*) continue ;; esac
    [ -e "$nocc/$(basename "$p")" ] || ln -s "$p" "$nocc/$(basename "$p")"
  done
done
for c in "Visual C++ 1.x:gcc-mingw-w64-x86-64:DIAL.c" "Pascal 7.0:fp-compiler:DIAL.pas"; do
  compiler=${c%%:*} rest=${c#*:}
  package=${rest%%:*} source=${rest#*:}
  tag=$(tr -dc 'A-Za-z0-9' <<<"$compiler")
  desc=$work/missing-$tag.json
  "$E2E_COMPARE" variant "$examples/meter-vc.json" "$compiler" "$desc"
  out=$short/missing-$tag
  PATH=$nocc "$QUILLON_GEN" "$desc" --out "$out" --support "$QUILLON_SUPPORT" --build >"$work/missing-$tag.txt" 2>&1
  status=$?
  if [ $status -ne 1 ]; then fail "missing compiler ($compiler): exit $status, not 1"
  elif ! grep -q "$package" "$work/missing-$tag.txt"; then fail "missing compiler ($compiler): $package is not named"; cat "$work/missing-$tag.txt"
  elif [ ! -f "$out/$source" ]; then fail "missing compiler ($compiler): the project is not written"
  else echo "ok   missing compiler ($compiler): $(grep -m1 'not found' "$work/missing-$tag.txt")"; fi
done

# The author broke F.c of a saved project and builds it again from its record F.qln: the
# second save keeps the author's line, and --build shows the compiler's message and exits 1.
broken=$short/broken
"$QUILLON_GEN" "$examples/meter-vc.json" --out "$broken" --support "$QUILLON_SUPPORT" --build >/dev/null 2>&1 ||
  fail "broken F.c: the project did not build before it was broken"
printf '\nint broken_by_the_author(void) { return undeclared_name; }\n' >>"$broken/DIAL.c"
"$QUILLON_GEN" "$broken/DIAL.qln" --out "$broken" --support "$QUILLON_SUPPORT" --build >"$work/broken.txt" 2>&1
status=$?
if [ $status -ne 1 ]; then fail "broken F.c: exit $status, not 1"
elif ! grep -q "DIAL.c:[0-9]*:[0-9]*: error: .undeclared_name. undeclared" "$work/broken.txt"; then fail "broken F.c: no compiler message"; cat "$work/broken.txt"
elif [ -f "$broken/DIAL.VBX" ]; then fail "broken F.c: the old DIAL.VBX stayed, as if built"
else echo "ok   broken F.c: $(grep -m1 'error:' "$work/broken.txt")"; fi
# A header the compiler refuses, from the support folder: quillon-gen --build exits 1.
support=$work/broken-support
cp -r "$QUILLON_SUPPORT" "$support"
echo '#error this header is broken' >"$support/vbapi.h"
"$QUILLON_GEN" "$examples/meter-vc.json" --out "$short/header" --support "$support" --build >"$work/header.txt" 2>&1
status=$?
if [ $status -ne 1 ]; then fail "broken header: exit $status, not 1"
elif ! grep -q "error: #error this header is broken" "$work/header.txt"; then fail "broken header: no compiler message"; cat "$work/header.txt"
elif [ ! -f "$short/header/DIAL.c" ]; then fail "broken header: the project is not written"
else echo "ok   broken header: exit 1, the project written"; fi

# Without prepared units (an installation, a machine without the cross tree) the recipe
# builds Free Pascal's units once into the cache folder and the library with them.
cache=$work/cache
"$QUILLON_GEN" "$examples/meter-delphi.json" --out "$short/cached" --support "$QUILLON_SUPPORT" >/dev/null 2>&1
env -u QUILLON_FPC_UNITS XDG_CACHE_HOME="$cache" QUILLON_SUPPORT="$QUILLON_SUPPORT" \
  "$QUILLON_RECIPE_DIR/build-vbx.sh" Delphi "$short/cached" DIAL >"$work/cached.txt" 2>&1
status=$?
if [ $status -ne 0 ]; then fail "units in the cache: exit $status"; cat "$work/cached.txt"
elif ! compgen -G "$cache/quillon/fpc-units-*/windows.ppu" >/dev/null; then fail "units in the cache: none built"
elif ! grep -q "^+ ppcx64 .*-Fu$cache/quillon/fpc-units-" "$work/cached.txt"; then fail "units in the cache: not used"; cat "$work/cached.txt"
else echo "ok   units built into the cache and used"; fi

# --try: DEMO.EXE on the tests' display with a form in the library's folder.
export DISPLAY=:$(tr -dc 0-9 <"$QUILLON_WINE_DIR/wine-env/display")
export QUILLON_TRY_WINE_DIR=$QUILLON_WINE_DIR
start=$(date +%s%N)
"$QUILLON_GEN" "$examples/meter-vc.json" --out "$short/try" --support "$QUILLON_SUPPORT" --try >"$work/try.txt" 2>&1 ||
  { fail "--try: exit $?"; cat "$work/try.txt"; }
pid=$(sed -n 's/^try-vbx: DEMO.EXE started (process \([0-9]*\)).*/\1/p' "$work/try.txt")
shown=
for _ in $(seq 300); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Quillon Demo - DIAL.FRM \[design\]"'; then shown=1; break; fi
  sleep 0.1
done
if [ -z "$shown" ]; then fail "--try: no demo window with DIAL.FRM"; cat "$work/try.txt"
else
  echo "ok   --try: the demo shows DIAL.FRM, $(( ($(date +%s%N) - start) / 1000000 )) ms from the start of quillon-gen"
  sleep 1.5  # the control paints itself and the sheet fills
  import -window root "$work/try.png" && echo "     screenshot: $work/try.png"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
