# shellcheck shell=bash disable=SC2034
# Sourced by the end-to-end scripts: loads a built library into the host and compares what
# it registers with its description.
#   host_check DESCRIPTION COMPILER LIB DIR LOG
# runs vbhost.exe (under Wine) for the model, the default size, the property pop-ups and the
# methods, into DIR, each command written into LOG, and e2e-compare check on the answers.
# Returns 1 with the reason in HOST_CHECK_FAILURE when a step fails or the model differs.
# Needs VBHOST_EXE, E2E_COMPARE, E2E_VALUES (the numbers e2e-values.exe printed),
# QUILLON_WINE_ENV and QUILLON_WINE_DIR.
host_check() {
  local desc=$1 compiler=$2 lib=$3 dir=$4 log=$5
  local winlib="Z:${lib//\//\\}"
  HOST_CHECK_FAILURE=
  host() { "$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$VBHOST_EXE" "$@"; }
  failing() { HOST_CHECK_FAILURE=$1; return 1; }
  echo "+ vbhost --dump-model $winlib" >>"$log"
  host --dump-model "$winlib" >"$dir/model.json" 2>>"$log" || failing "vbhost --dump-model" || return
  echo "+ vbhost --defsize $winlib" >>"$log"
  host --defsize "$winlib" >"$dir/defsize.json" 2>>"$log" || failing "vbhost --defsize" || return
  echo "+ vbhost --popup $winlib 3" >>"$log"
  host --popup "$winlib" 3 >"$dir/popup3.json" 2>>"$log" || failing "vbhost --popup 3" || return
  echo "+ vbhost --popup $winlib 4" >>"$log"
  host --popup "$winlib" 4 >"$dir/popup4.json" 2>>"$log" || failing "vbhost --popup 4" || return
  "$E2E_COMPARE" methods "$desc" "$compiler" "$E2E_VALUES" >"$dir/methods.txt" 2>>"$log" ||
    failing "e2e-compare methods" || return
  : >"$dir/methods.json"
  local msg wp
  while read -r msg wp; do
    echo "+ vbhost --send $winlib $msg $wp" >>"$log"
    host --send "$winlib" "$msg" "$wp" 0 >"$dir/send.json" 2>>"$log" || failing "vbhost --send" || return
    sed "s/^{/{\"wp\": $wp, /" "$dir/send.json" >>"$dir/methods.json"
  done <"$dir/methods.txt"
  echo "+ e2e-compare check $desc $compiler" >>"$log"
  "$E2E_COMPARE" check "$desc" "$compiler" "$E2E_VALUES" "$dir/model.json" "$dir/defsize.json" \
    "$dir/popup3.json" "$dir/popup4.json" "$dir/methods.json" >>"$log" 2>&1 ||
    failing "the registered model differs from the description" || return
}
