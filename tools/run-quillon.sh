#!/usr/bin/env bash
# Starts the built QUILLON.EXE under Wine on the real display.
#
#   tools/run-quillon.sh BUILD_DIR      (BUILD_DIR holds the cross tree win/, as `make run` builds it)
#
# Quillon reads its support files from the directory it starts in, so it starts in
# BUILD_DIR/win/run, a folder holding copies of the staged support files and of the dialog
# font QUILLON.FON; projects you save go wherever you navigate on the Project page. Wine
# runs in a prefix of its own, BUILD_DIR/win/wine-run/wineprefix (made on the first run, about 20 s),
# never in ~/.wine.
set -euo pipefail
wine_env=$(cd "$(dirname "$0")" && pwd)/wine-env.sh

build=$(realpath -m "${1:?usage: tools/run-quillon.sh BUILD_DIR}")
cross=$build/win
exe=$cross/ui/QUILLON.EXE
font=$cross/resources/font/QUILLON.FON
support=$cross/support-files
run=$cross/run

if [ -z "${DISPLAY:-}" ]; then
  echo "run-quillon: no display (\$DISPLAY is not set). Quillon is a windowed program;" >&2
  echo "start it from a desktop session, or set DISPLAY to the X server to show it on." >&2
  exit 1
fi
[ -f "$exe" ] || { echo "run-quillon: $exe is not built (make cross)" >&2; exit 1; }

mkdir -p "$run"
[ -d "$support" ] && cp -u "$support"/* "$run"/ 2>/dev/null || true
[ -f "$font" ] && cp -u "$font" "$run"/
# The help files, beside QUILLON.EXE as Help looks for them.
for hlp in "$cross"/help/QUILLON.HLP "$cross"/help/VBAPI.HLP; do [ -f "$hlp" ] && cp -u "$hlp" "$run"/; done

# A prefix of its own, apart from the tests' (tools/wine-env.sh makes it as it makes theirs).
cd "$run"
exec "$wine_env" desktop "$cross/wine-run" "$cross/quillon-run.log" "$exe"
