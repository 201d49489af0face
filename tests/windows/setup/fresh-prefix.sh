#!/usr/bin/env bash
# Runs a Windows program in a Wine prefix of its own, made fresh for this one run, on the
# tests' display, with drive A: mapped to a folder (the installation disk) and drive R: to a
# place nothing can be written to (/proc takes no new directory, not even from root):
#
#   fresh-prefix.sh DIR DRIVE_A EXE [ARGS...]
#
# DIR/wineprefix is replaced by a new copy of a pristine prefix (made once per build tree
# in $QUILLON_WINE_DIR/setup-template with tools/wine-env.sh, about 20 s); the copy shares
# the template's system DLLs by hard links, which nothing here writes. Installing into
# C:\windows and WIN.INI then touches nothing another test sees. The prefix's wineserver and
# every program still running in it (setup's group windows) end with the run.
set -euo pipefail
dir=$(realpath -m "$1") drive_a=$(realpath -m "$2") exe=$3
shift 3
: "${QUILLON_WINE_DIR:?set by the test (add_wine_script_test)}"
: "${QUILLON_WINE_ENV:?set by the test (add_wine_script_test)}"

template=$QUILLON_WINE_DIR/setup-template
"$QUILLON_WINE_ENV" prefix "$template"
(
  # The template gets what the tests' own prefix has: no window manager on the display.
  exec 9>"$template/settings.lock"
  flock 9
  if [ ! -f "$template/.settings-ready" ]; then
    export WINEPREFIX=$template/wineprefix WINEDEBUG=-all
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$template/.settings-ready"
  fi
)

export WINEPREFIX=$dir/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export WINEARCH=win64
[ -d "$WINEPREFIX" ] && { WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
mkdir -p "$WINEPREFIX"
src=$template/wineprefix
# Everything copied, but the system DLLs linked.
tar -C "$src" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/winsxs -cf - . |
  tar -C "$WINEPREFIX" -xf -
for big in system32 winsxs; do
  cp -al "$src/drive_c/windows/$big" "$WINEPREFIX/drive_c/windows/$big"
done
mkdir -p "$drive_a" "$dir/screenshots"
ln -sfn "$drive_a" "$WINEPREFIX/dosdevices/a:"
# R: cannot be written.
ln -sfn /proc "$WINEPREFIX/dosdevices/r:"

display_file=$QUILLON_WINE_DIR/wine-env/display
[ -s "$display_file" ] || "$QUILLON_WINE_ENV" start "$QUILLON_WINE_DIR"
export DISPLAY=:$(tr -dc 0-9 <"$display_file")

wineserver -p >"$dir/wineserver.log" 2>&1 </dev/null || true
out=$dir/run
set +e
wine "$exe" "$@" >"$out.out" 2>"$out.err" </dev/null
rc=$?
set -e
cat "$out.out"; cat "$out.err" >&2
wineserver -k 2>/dev/null || true
exit $rc
