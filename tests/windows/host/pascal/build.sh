#!/usr/bin/env bash
# Builds a Pascal control library for 64-bit Windows with Free Pascal against the shipped
# VBApi unit (the staged vbapi.dcu, which carries the unit's source):
#   build.sh WORKDIR VBAPI_DCU LIBRARY.dpr OUTPUT.dll
# The Windows units of the run-time library are built first, once, from Debian's fpc-source.
set -euo pipefail
work=$1 unit=$2 dpr=$3 out=$4
rtl=$(ls -d /usr/share/fpcsrc/*/rtl | sort -V | tail -1)
units=$work/units
mkdir -p "$units" "$work/lib"
if [ ! -f "$units/windows.ppu" ]; then
  flags=(-n -Twin64 -Px86_64 -Ur -O2 -Xs "-FU$units" "-Fu$units")
  for d in inc x86_64 win win64 objpas win/wininc; do flags+=("-Fi$rtl/$d"); done
  for d in inc x86_64 win objpas win/wininc; do flags+=("-Fu$rtl/$d"); done
  {
    ppcx64 "${flags[@]}" -Us -Sg "$rtl/win64/system.pp"
    for f in objpas/objpas.pp win64/sysinit.pp inc/fpintres.pp win64/windows.pp win/messages.pp; do
      ppcx64 "${flags[@]}" "$rtl/$f"
    done
  } >"$work/rtl.log" 2>&1 || { cat "$work/rtl.log" >&2; exit 1; }
fi
# As the unit's opening comment says: copied as VBAPI.PAS, it is compiled by its user.
cp "$unit" "$work/lib/VBAPI.PAS"
cp "$dpr" "$work/lib/"
cd "$work/lib"
ppcx64 -n -Twin64 -Px86_64 -Mdelphi "-Fu$units" -Fu. -FU. -o"$out" "$(basename "$dpr")" >"$work/lib.log" 2>&1 ||
  { cat "$work/lib.log" >&2; exit 1; }
