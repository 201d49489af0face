#!/usr/bin/env bash
# Builds TAPESTRY.DLL from the Delphi project with Free Pascal for 64-bit Windows:
#   build.sh WORK VBAPI_DCU PROJECT_DIR FPC_STANDINS PICTURES_TOOL PICTURES FONT WINDRES OUT
# The project folder is set up as a Delphi user has it: TAPESTRY.dpr, its resources
# TAPESTRY.res (compiled from TAPESTRY.rc with the pictures beside it), and the shipped VBApi
# unit as VBAPI.PAS. Free Pascal then compiles it in Delphi mode, records packed, after the
# same few rewrites of 16-bit address constants as every generated Pascal library gets here
# (recipe/fpc-rewrite.pl), with the stand-ins of WinTypes and WinProcs (FPC_STANDINS) and
# the Windows units of the run time built once from Debian's fpc-source.
set -euo pipefail
work=$1 unit=$2 project=$3 standins=$4 pictures_tool=$5 pictures=$6 font=$7 windres=$8 out=$9
rtl=$(ls -d /usr/share/fpcsrc/*/rtl | sort -V | tail -1)
units=$work/units lib=$work/project build=$work/fpc
mkdir -p "$units" "$lib" "$build"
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
# The Delphi project as its user has it.
cp "$project/TAPESTRY.dpr" "$project/TAPESTRY.rc" "$project/TAPESTRY.opt" "$lib/"
cp "$unit" "$lib/VBAPI.PAS"
"$pictures_tool" "$pictures" "$font" "$lib" >/dev/null
(cd "$lib" && "$windres" -O res -i TAPESTRY.rc -o TAPESTRY.res)
# What Free Pascal compiles.
cp "$lib/VBAPI.PAS" "$lib/TAPESTRY.res" "$standins"/*.pas "$build/"
perl "$standins/../fpc-rewrite.pl" "$lib/TAPESTRY.dpr" "$build/TAPESTRY.dpr"
cd "$build"
ppcx64 -n -Twin64 -Px86_64 -Mdelphi -CPPACKRECORD=1 -FaWindows "-Fu$units" -Fu. -FU. -Sew -vew \
  -o"$out" TAPESTRY.dpr >"$work/lib.log" 2>&1 || { cat "$work/lib.log" >&2; exit 1; }
