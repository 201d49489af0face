# Sourced by the Windows tests' scripts: paths as Wine names them, failures counted, and runs
# of vbhost.exe whose output is kept and compared. A script sets $work (a folder of its own)
# and $vbhost (vbhost.exe) before it runs vbhost; it ends with `finish`.
#   winpath PATH              PATH of the build machine as Wine names it (drive Z:)
#   fail TEXT                 reports a failure and counts it
#   run NAME STATUS ARGS...   runs vbhost, its output in $work/NAME.txt (line ends as on
#                             Linux) and $work/NAME.err; a status other than STATUS fails
#   expect_text NAME TEXT     the output is exactly TEXT
#   expect_error NAME TEXT    standard error holds TEXT, standard output is empty
#   finish                    exits 1 after the count of failures, if there were any

failures=0

winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

fail() { echo "FAIL $*"; failures=$((failures + 1)); }

run() {
  local name=$1 want=$2; shift 2
  "$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$vbhost" "$@" >"$work/$name.out" 2>"$work/$name.err"
  local got=$?
  tr -d '\r' <"$work/$name.out" >"$work/$name.txt"
  if [ "$got" -ne "$want" ]; then
    fail "$name: exit status $got, expected $want"; cat "$work/$name.err"
    return 1
  fi
}

expect_text() {
  if [ "$(cat "$work/$1.txt")" != "$2" ]; then fail "$1: got '$(cat "$work/$1.txt")', expected '$2'"
  else echo "ok   $1"; fi
}

expect_error() {
  if ! grep -qF -- "$2" "$work/$1.err" || [ -s "$work/$1.txt" ]; then
    fail "$1: stderr '$(cat "$work/$1.err")' lacks '$2'"
  else echo "ok   $1"; fi
}

finish() { [ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }; }
