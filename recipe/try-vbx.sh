#!/usr/bin/env bash
# Starts DEMO.EXE, the control container, with a built control library: a form in the
# library's folder holding one instance of its control at the default size, selected, its
# properties in the sheet. Under Wine on Linux, in the prefix `make run-demo` uses.
#
#   try-vbx.sh [--wait] LIB
#       --wait   return when the demo ends (else as soon as it is started)
#
# Environment: QUILLON_DEMO_EXE (DEMO.EXE), QUILLON_WINE_ENV (tools/wine-env.sh) and
# QUILLON_TRY_WINE_DIR (the folder of the Wine prefix), as quillon-gen sets them from its
# build tree; DISPLAY.
set -uo pipefail
say() { echo "try-vbx: $*" >&2; }
wait=
[ "${1:-}" = --wait ] && { wait=1; shift; }
[ $# -eq 1 ] || { say "usage: try-vbx.sh [--wait] LIB"; exit 2; }
lib=$(realpath -m "$1")
[ -f "$lib" ] || { say "no library $lib"; exit 1; }
demo=${QUILLON_DEMO_EXE:-}
if [ -z "$demo" ] || [ ! -f "$demo" ]; then
  say "DEMO.EXE is not built${demo:+ ($demo)}: make cross"
  exit 1
fi

windows_path() { if [ "${1:0:1}" = / ]; then echo "Z:${1//\//\\}"; else echo "$1"; fi; }
args=(/try "$(windows_path "$lib")")
cd "$(dirname "$lib")" || exit 1
case $(uname -s) in
  MINGW* | MSYS* | CYGWIN*) start=("$demo") ;;  # Windows itself
  *)
    if [ -z "${DISPLAY:-}" ]; then
      say "no display (\$DISPLAY is not set): the demo is a windowed program"
      exit 1
    fi
    command -v wine >/dev/null || { say "wine not found: install the Debian package wine64"; exit 1; }
    wine_env=${QUILLON_WINE_ENV:?QUILLON_WINE_ENV names tools/wine-env.sh}
    dir=${QUILLON_TRY_WINE_DIR:?QUILLON_TRY_WINE_DIR names the folder of the demo Wine prefix}
    start=("$wine_env" desktop "$dir" "$dir/try.log" "$demo")
    ;;
esac
echo "+ ${start[*]} ${args[*]}"
if [ -n "$wait" ]; then
  "${start[@]}" "${args[@]}"
  exit
fi
# The demo lives on by itself: its own session, nothing of ours held open.
setsid "${start[@]}" "${args[@]}" </dev/null >/dev/null 2>&1 &
echo "try-vbx: DEMO.EXE started (process $!) with $lib"
