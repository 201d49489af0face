#!/usr/bin/env bash
# vbhost.exe from the command line, on the test control libraries:
#   cli_test.sh VBHOST_DIR GIZMO_MODEL_JSON GADGET_MODEL_JSON
# --dump-model prints the model exactly (of the C library GIZMO.VBX and of the Free Pascal
# library GADGET.DLL, whose records must lie as the C structures do); --defsize, --popup and --send reach the control
# procedure of an instance; a library that cannot be used gives its message and status 1.
set -uo pipefail
dir=$1 expected=$2 gadget=$3
source "$(dirname "$0")/../support/wine-test.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vbhost-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
vbhost=$dir/vbhost.exe

lib=$(winpath "$dir/GIZMO.VBX")

run dump 0 --dump-model "$lib" && expect_text dump "$(cat "$expected")"
run defsize 0 --defsize "$lib" && expect_text defsize '{"result": 2949240, "width": 120, "height": 45}'
run popup-about 0 --popup "$lib" 3 && expect_text popup-about '{"result": 1, "dialogs": ["ABOUT"], "closed": true}'
run popup-other 0 --popup "$lib" 10 && expect_text popup-other '{"result": 0, "dialogs": [], "closed": true}'
# WM_USER + 2 answers VBGetMode.
run send-design 0 --send "$lib" 0x402 && expect_text send-design '{"result": 1}'
run send-run 0 --run --send "$lib" 0x402 && expect_text send-run '{"result": 2}'

# The Pascal library: its model, and its superclassed Button instance answering its size.
run gadget-dump 0 --dump-model "$(winpath "$dir/GADGET.DLL")" && expect_text gadget-dump "$(cat "$gadget")"
run gadget-defsize 0 --defsize "$(winpath "$dir/GADGET.DLL")" &&
  expect_text gadget-defsize '{"result": 2162769, "width": 81, "height": 33}'

run noinit 1 --dump-model "$(winpath "$dir/NOINIT.DLL")" && expect_error noinit "NOINIT.DLL is not a control library: it has no VBINITCC"
run failinit 1 --dump-model "$(winpath "$dir/FAILINIT.VBX")" && expect_error failinit "FAILINIT.VBX: VBINITCC failed: the control was not registered"
run missing 1 --dump-model "$(winpath "$dir/MISSING.VBX")" && expect_error missing "MISSING.VBX: no such file"
printf 'not a library\n' >"$work/text.vbx"
run text 1 --dump-model "$(winpath "$work/text.vbx")" && expect_error text "text.vbx is not a control library: it cannot be loaded"
run usage 2 --dump-model && expect_error usage "usage: vbhost"
run help 0 --help && { grep -q -- '--popup LIB INDEX' "$work/help.txt" && echo "ok   help" || fail help; }

finish
