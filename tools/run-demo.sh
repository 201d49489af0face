#!/usr/bin/env bash
# Starts the built DEMO.EXE, the control container, under Wine on the real display, with the
# demo form of the sample controls.
#
#   tools/run-demo.sh BUILD_DIR [FORM]   (BUILD_DIR holds the cross tree win/, as `make run-demo` builds it)
#
# DEMO.EXE lives in BUILD_DIR/win/demo with VBAPI.DLL, the sample controls, the demo form
# DEMO.FRM and its pictures; FORM defaults to that DEMO.FRM. Wine runs in the prefix
# tools/run-quillon.sh uses, BUILD_DIR/win/wine-run/wineprefix (made on the first run), never in ~/.wine.
set -euo pipefail

build=$(realpath -m "${1:?usage: tools/run-demo.sh BUILD_DIR [FORM]}")
cross=$build/win
dir=$cross/demo
exe=$dir/DEMO.EXE
form=${2:-$dir/DEMO.FRM}

if [ -z "${DISPLAY:-}" ]; then
  echo "run-demo: no display (\$DISPLAY is not set). The demo is a windowed program;" >&2
  echo "start it from a desktop session, or set DISPLAY to the X server to show it on." >&2
  exit 1
fi
[ -f "$exe" ] || { echo "run-demo: $exe is not built (make cross)" >&2; exit 1; }
[ -f "$form" ] || { echo "run-demo: no form $form" >&2; exit 1; }

if [ ! -f "$cross/wine-run/wineprefix/.quillon-ready" ]; then
  echo "run-demo: making the Wine prefix $cross/wine-run/wineprefix (once, about 20 s)" >&2
fi
"$(dirname "$0")/wine-env.sh" prefix "$cross/wine-run"
export WINEPREFIX=$cross/wine-run/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

cd "$dir"
winform="Z:${form//\//\\}"
# Wine's own chatter goes to a file: a pipe would be held open by Wine's background processes.
exec wine "$exe" "$winform" >"$cross/demo-run.log" 2>&1
