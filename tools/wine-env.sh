#!/usr/bin/env bash
# The Windows tests' environment: a Wine prefix of the build tree's own and one private Xvfb.
#
#   wine-env.sh prefix DIR  make (once) a prefix DIR/wineprefix for a desktop with its window
#                           manager
#   wine-env.sh desktop DIR LOG EXE [ARGS...]   run EXE in that prefix on the real $DISPLAY,
#                           in the current folder, Wine's output into LOG (tools/run-*.sh)
#   wine-env.sh start DIR   make (once) the prefix DIR/wineprefix, start Xvfb on a free display
#                           and a wineserver that lasts until stop
#   wine-env.sh stop DIR    stop that Xvfb by its PID and end the prefix's wineserver
#   wine-env.sh run DIR EXE [ARGS...]   run EXE under Wine on that display, with its exit code
#
# A prefix has Wine's own fonts copied in (Debian leaves C:\windows\Fonts empty); the tests'
# has Managed=N as well, so windows are destroyed without waiting for a window manager.
set -euo pipefail
cmd=$1 dir=$(realpath -m "$2"); shift 2

export WINEPREFIX=$dir/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export WINEARCH=win64
state=$dir/wine-env

make_prefix() {
  mkdir -p "$dir"
  exec 9>"$dir/wineprefix.lock"
  flock 9
  [ -f "$WINEPREFIX/.quillon-ready" ] && return
  rm -rf "$WINEPREFIX"
  DISPLAY= wineboot -i >"$dir/wineboot.log" 2>&1 || { cat "$dir/wineboot.log" >&2; exit 1; }
  wineserver -w
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  mkdir -p "$fonts"
  # Debian's Wine keeps its own fonts (sserife.fon, tahoma.ttf, ...) here, in fonts-wine.
  if ! compgen -G '/usr/share/wine/fonts/*.fon' >/dev/null; then
    echo "wine-env: Wine's fonts are missing from /usr/share/wine/fonts: install fonts-wine (tools/deps.sh)" >&2
    exit 1
  fi
  cp -f /usr/share/wine/fonts/*.fon /usr/share/wine/fonts/*.ttf "$fonts/"
  if [ "${1:-}" = tests ]; then
    # No window manager runs on the tests' display: Wine draws the captions itself, and a
    # destroyed window does not wait for a manager that never answers.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
  fi
  wineserver -w
  touch "$WINEPREFIX/.quillon-ready"
}

case $cmd in
  prefix)
    make_prefix
    ;;
  desktop)
    log=$1; shift
    [ -f "$WINEPREFIX/.quillon-ready" ] ||
      echo "wine-env: making the Wine prefix $WINEPREFIX (once, about 20 s)" >&2
    make_prefix
    exec 9>&-
    # Wine's own chatter goes to a file: a pipe would be held open by Wine's background processes.
    exec wine "$@" >"$log" 2>&1
    ;;
  start)
    make_prefix tests
    mkdir -p "$state"
    if [ -f "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; then exit 0; fi
    exec 8>"$state/display"
    # Xvfb must not inherit the prefix lock (fd 9): held by a lasting server, it would make the
    # next start wait for it.
    Xvfb -displayfd 8 -screen 0 1024x768x24 -nolisten tcp >"$state/xvfb.log" 2>&1 9>&- &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.05; done
    [ -s "$state/display" ] || { echo "wine-env: Xvfb did not start (see $state/xvfb.log)" >&2; exit 1; }
    # One wineserver for the whole run. Left to itself the server ends a few seconds after
    # its last client, and a program started just as it ends can fail before it runs; tests
    # start many short programs, several at once.
    # (It refuses to start when a server of the prefix already runs, which is as good.)
    wineserver -p >"$state/wineserver.log" 2>&1 8>&- 9>&- </dev/null || true
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    if [ -f "$state/xvfb.pid" ]; then
      kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
      rm -f "$state/xvfb.pid" "$state/display"
    fi
    ;;
  run)
    [ -s "$state/display" ] || "$0" start "$dir"
    export DISPLAY=:$(tr -dc 0-9 <"$state/display")
    exe=$1; shift
    # Output goes to files, not pipes: background Wine processes keep pipes open.
    out=$(mktemp "$dir/run.XXXXXX")
    # Every program run here prints something, whatever its outcome; one that fails having
    # printed nothing never got to run (Wine could not start it) and is started once more.
    silent_failure() { [ $rc != 0 ] && [ ! -s "$out.out" ] && [ ! -s "$out.err" ]; }
    for attempt in 1 2; do
      set +e
      wine "$exe" "$@" >"$out.out" 2>"$out.err" </dev/null
      rc=$?
      set -e
      silent_failure || break
      echo "$(date +%T) attempt $attempt: $exe ended with status $rc and printed nothing" >>"$state/silent-failures.log"
    done
    cat "$out.out"; cat "$out.err" >&2
    if silent_failure; then echo "wine-env: $exe ended with status $rc and printed nothing, twice" >&2; fi
    rm -f "$out" "$out.out" "$out.err"
    exit $rc
    ;;
  *) echo "usage: wine-env.sh prefix|start|stop|run DIR ..." >&2; exit 2 ;;
esac
