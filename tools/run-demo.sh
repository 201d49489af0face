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
wine_env=$(cd "$(dirname "$0")" && pwd)/wine-env.sh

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

cd "$dir"
winform="Z:${form//\//\\}"
exec "$wine_env" desktop "$cross/wine-run" "$cross/demo-run.log" "$exe" "$winform"
