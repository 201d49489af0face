#!/usr/bin/env bash
# The author's loop, end to end: a control saved by quillon-gen, the author's edits to F.c (a
# line in a message handler) and F.rc (a resource added), the saved F.qln taken up again as
# the description, a property, an event and a message added and the project saved again. The author's
# edits and the new property must both be in the files, the project must still build (the C
# recipe of run-e2e.sh) and load into the host, whose model must have the new property and
# event. Then an edit where the next save changes the same line: one conflict block and F.h.bak.
#
#   author-loop.sh WORKDIR
# Environment: QUILLON_GEN, QUILLON_SUPPORT, VBHOST_EXE, QUILLON_WINE_ENV, QUILLON_WINE_DIR.
set -uo pipefail
work=$1
rm -rf "$work"
mkdir -p "$work"
proj=$work/project
log=$work/log.txt
: >"$log"
step() { echo "+ $*" >>"$log"; "$@" >>"$log" 2>&1; }
fail() { echo "FAIL: $1"; sed 's/^/    /' "$log"; exit 1; }
gen() { step "$QUILLON_GEN" "$1" --out "$proj" --support "$QUILLON_SUPPORT"; }

description() {  # description TYPE-OF-SPEED WITH-MODE-AND-MOVED
  local extra='' events='' messages='"WM_PAINT"' selected='"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH", "Speed"'
  if [ "$2" = yes ]; then
    extra=', {"name": "Mode", "dataType": "Enum", "enumItems": ["Red", "Green"]}'
    events='"events": [{"name": "Moved", "parameters": "X As Integer"}], "selectedEvents": ["CLICK", "Moved"],'
    selected="$selected, \"Mode\""
    messages='"WM_PAINT", "WM_SIZE"'
  fi
  cat <<JSON
{"fileName": "DIAL", "projectDirectory": "C:\\\\WORK\\\\DIAL", "compiler": "Visual C++ 1.x",
 "contextHelp": false,
 "control": {"name": "Meter", "properties": [{"name": "Speed", "dataType": "$1"}$extra],
   "selectedProperties": [$selected], $events
   "messages": [$messages]}}
JSON
}

description Short no >"$work/first.json"
gen "$work/first.json" || fail "the first save"

# The author's edits: a line in the WM_PAINT handler, a string resource.
step perl -0pi -e 's/(        case WM_PAINT:\r\n)/$1            InvalidateRect(hwnd, NULL, TRUE);\r\n/' "$proj/DIAL.c"
grep -q 'InvalidateRect(hwnd, NULL, TRUE);' "$proj/DIAL.c" || fail "the edit of DIAL.c"
printf 'STRINGTABLE\r\nBEGIN\r\n    9999, "The author'"'"'s string"\r\nEND\r\n' >>"$proj/DIAL.rc"
cp "$proj/DIAL.c" "$work/DIAL.c.edited"
cp "$proj/DIAL.rc" "$work/DIAL.rc.edited"

# Taken up again: the saved record is the description, and writes the same project.
cp "$proj/DIAL.qln" "$work/reopened.qln"
gen "$work/reopened.qln" || fail "the saved record as the description"
cmp -s "$proj/DIAL.c" "$work/DIAL.c.edited" || fail "saving the record again changed DIAL.c"

# A property, an event and a message added, saved again.
description Short yes >"$work/second.json"
gen "$work/second.json" || fail "the second save"
grep -q 'InvalidateRect(hwnd, NULL, TRUE);' "$proj/DIAL.c" || fail "the author's line in DIAL.c is gone"
grep -q 'case WM_SIZE:' "$proj/DIAL.c" || fail "the new message is not in DIAL.c"
grep -q 'DIAL.c: merged with your changes, no conflict' "$log" || fail "quillon-gen did not name the merge"
grep -q '9999, "The author' "$proj/DIAL.rc" || fail "the author's resource in DIAL.rc is gone"
grep -q 'PROPINFO Property_Mode' "$proj/DIAL.h" || fail "the new property is not in DIAL.h"
grep -q 'EVENTINFO Event_Moved' "$proj/DIAL.h" || fail "the new event is not in DIAL.h"
! grep -q '<<<<<<<' "$proj/DIAL.c" "$proj/DIAL.h" "$proj/DIAL.rc" || fail "a conflict where none overlaps"

# It still builds and loads, with the new property and event in the model.
lib=$work/DIAL.dll
(cd "$proj" && step x86_64-w64-mingw32-windres -I . -i DIAL.rc -O coff -o "$work/DIAL.res.o") ||
  fail "windres of DIAL.rc"
(cd "$proj" && step x86_64-w64-mingw32-gcc -shared -Wall -Werror -Wno-misleading-indentation \
   -I "$QUILLON_SUPPORT" -o "$lib" DIAL.c "$work/DIAL.res.o" vbapi.lib -static-libgcc) ||
  fail "compile of DIAL.c"
echo "+ vbhost --dump-model" >>"$log"
"$QUILLON_WINE_ENV" run "$QUILLON_WINE_DIR" "$VBHOST_EXE" --dump-model "Z:${lib//\//\\}" \
  >"$work/model.json" 2>>"$log" || fail "vbhost --dump-model"
grep -q '"name": "Mode"' "$work/model.json" || fail "the host's model lacks the property Mode"
grep -q '"name": "Moved"' "$work/model.json" || fail "the host's model lacks the event Moved"
grep -q '"name": "Speed"' "$work/model.json" || fail "the host's model lacks the property Speed"

# A conflicting edit: the author comments the Speed field, the next save makes it a LongInt.
cp "$proj/DIAL.h" "$work/DIAL.h.edited"
step perl -0pi -e 's/    SHORT    Speed;/    SHORT    Speed;  \/\/ rpm/' "$proj/DIAL.h"
cp "$proj/DIAL.h" "$work/DIAL.h.edited"
description LongInt yes >"$work/third.json"
gen "$work/third.json" || fail "the third save"
[ "$(grep -c '^<<<<<<< yours' "$proj/DIAL.h")" -eq 1 ] || fail "not one conflict block in DIAL.h"
grep -q '^>>>>>>> Quillon' "$proj/DIAL.h" || fail "the conflict block has no end"
cmp -s "$proj/DIAL.h.bak" "$work/DIAL.h.edited" || fail "DIAL.h.bak is not the author's DIAL.h"
grep -q 'DIAL.h: merged with your changes, 1 conflict' "$log" || fail "quillon-gen did not name the conflict"
grep -q 'InvalidateRect(hwnd, NULL, TRUE);' "$proj/DIAL.c" || fail "the author's line in DIAL.c is gone"
echo "ok   the author's loop: edits kept, new property built and loaded, one conflict marked"
