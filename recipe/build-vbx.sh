#!/usr/bin/env bash
# Builds the control library of a saved project with the compilers of this machine:
# mingw-w64 for a Visual C++ 1.x or Borland C++ 4.x project, Free Pascal for Win64 for a
# Pascal 7.0 or Delphi project. quillon-gen --build, Quillon's Build and Try, the end-to-end
# tests and the test libraries all build through this one script, so what is proven is what
# users run.
#
#   build-vbx.sh [OPTIONS] COMPILER PROJECT_DIR FILE
#       COMPILER is "Visual C++ 1.x", "Borland C++ 4.x", "Pascal 7.0" or "Delphi"; FILE the
#       project's file name (F of F.c, F.pas, F.dpr).
#       --out LIB        the library to write (default PROJECT_DIR/FILE.VBX)
#       --work DIR       intermediate files (default PROJECT_DIR/build)
#       --resources RC   the resource script of a project saved without its own (F.rc, F.res)
#       --strict         warnings are errors (the end-to-end tests)
#       --log FILE       everything printed goes to FILE instead
#       --status FILE    the exit status is written into FILE at the end (after the log)
#       --from-windows   started by Quillon under Wine: the host's program folders join PATH,
#                        messages in ASCII
#   build-vbx.sh --units DIR       builds Free Pascal's Win64 run-time units and the WinTypes
#                                  and WinProcs stand-ins into DIR
#   build-vbx.sh --flags C|Pascal  prints the family's compiler flags, one a line (what else is
#                                  compiled like a library, a layout probe, takes them here)
#
# Each command is printed before it runs ("+ command"), followed by the compiler's own
# messages, warnings included. Exit status 0 built, 1 not built (a missing compiler, or the
# compiler's errors), 2 bad command line. The project's files are only read.
#
# Free Pascal's units come from QUILLON_FPC_UNITS when it names a folder holding them, else
# from fpc-units beside this script (the cross build tree's copy), else they are built once
# (about 2 s) into ${XDG_CACHE_HOME:-~/.cache}/quillon/fpc-units-VERSION.
set -uo pipefail
recipe=$(cd "$(dirname "$0")" && pwd)

# ---- The compilers' flags: one place ---------------------------------------------------------
# C family: a DLL with the static run time, every warning shown.
C_FLAGS=(-shared -static-libgcc -Wall)
# ... and under --strict every warning but the one the About procedure's text itself causes
# (its EndDialog and return lines stand indented alike under one if).
C_STRICT_FLAGS=(-Werror -Wno-misleading-indentation)
# Pascal family: Win64, Turbo Pascal mode (Integer of 2 bytes), records packed to 1 byte as the
# 16-bit compilers lay them out, Windows loaded into every unit (WinTypes and WinProcs are
# its 16-bit names), errors and warnings shown, at most 50 errors.
PASCAL_FLAGS=(-n -Twin64 -Px86_64 -Mtp -CPPACKRECORD=1 -FaWindows -Se50 -vew)
PASCAL_STRICT_FLAGS=(-Sew)
# The run-time units: the Win64 system unit and the units a library uses, from fpc-source.
UNIT_FLAGS=(-n -Twin64 -Px86_64 -Ur -O2 -Xs)
UNIT_SOURCES=(objpas/objpas.pp win64/sysinit.pp inc/fpintres.pp win64/windows.pp win/messages.pp)

say() { echo "build-vbx: $*" >&2; }
usage() {
  say "usage: build-vbx.sh [--out LIB] [--work DIR] [--resources RC] [--strict] [--log FILE]"
  say "                    [--status FILE] [--from-windows] COMPILER PROJECT_DIR FILE"
  say "       build-vbx.sh --units DIR | --flags C|Pascal"
  exit 2
}
run() { echo "+ $*"; "$@"; }

# The mingw-w64 tools: the cross tools' names on Linux, gcc and windres on PATH on Windows.
find_mingw() {
  GCC='' WINDRES=
  if command -v x86_64-w64-mingw32-gcc >/dev/null; then
    GCC=x86_64-w64-mingw32-gcc
  elif command -v gcc >/dev/null && gcc -dumpmachine 2>/dev/null | grep -q mingw; then
    GCC=gcc
  fi
  if command -v x86_64-w64-mingw32-windres >/dev/null; then
    WINDRES=x86_64-w64-mingw32-windres
  elif command -v windres >/dev/null; then
    WINDRES=windres
  fi
}

# What the family of COMPILER needs and lacks, one "tool (Debian package)" a line.
missing_tools() {
  find_mingw
  case $1 in
    "Visual C++ 1.x" | "Borland C++ 4.x")
      [ -n "$GCC" ] || echo "x86_64-w64-mingw32-gcc (Debian package gcc-mingw-w64-x86-64)"
      [ -n "$WINDRES" ] ||
        echo "x86_64-w64-mingw32-windres (Debian package binutils-mingw-w64-x86-64)"
      ;;
    "Pascal 7.0" | "Delphi")
      command -v ppcx64 >/dev/null || echo "ppcx64, Free Pascal (Debian package fp-compiler)"
      command -v perl >/dev/null || echo "perl (Debian package perl)"
      if ! units_usable "${QUILLON_FPC_UNITS:-}" && ! units_usable "$recipe/fpc-units" &&
        [ -z "$(fpc_rtl)" ]; then
        echo "Free Pascal's run-time sources (Debian package fpc-source)"
      fi
      # A project without F.res is built with the resources of a script, through windres.
      ;;
    *) echo "a compiler named \"$1\": none is known by that name" ;;
  esac
}

fpc_rtl() {
  local d
  d=$(ls -d /usr/share/fpcsrc/*/rtl 2>/dev/null | sort -V | tail -1)
  [ -n "$d" ] && [ -f "$d/win64/system.pp" ] && echo "$d"
}
units_usable() { [ -n "$1" ] && [ -f "$1/windows.ppu" ] && [ -f "$1/winprocs.ppu" ]; }

# Builds the units into DIR, once: a lock keeps builds that run at once from meeting.
build_units() {
  local dir=$1 rtl
  units_usable "$dir" && return 0
  if ! rtl=$(fpc_rtl); then
    say "Free Pascal's run-time sources are missing: install the Debian package fpc-source"
    return 1
  fi
  mkdir -p "$dir" || return 1
  exec 7>"$dir/.lock"
  flock 7
  if ! units_usable "$dir"; then
    echo "build-vbx: building Free Pascal's Win64 units into $dir (once)"
    local flags=("${UNIT_FLAGS[@]}" "-FU$dir" "-Fu$dir") d f log=$dir/units.log
    for d in inc x86_64 win win64 objpas win/wininc; do flags+=("-Fi$rtl/$d"); done
    for d in inc x86_64 win objpas win/wininc; do flags+=("-Fu$rtl/$d"); done
    {
      run ppcx64 "${flags[@]}" -Us -Sg "$rtl/win64/system.pp" &&
        for f in "${UNIT_SOURCES[@]}"; do run ppcx64 "${flags[@]}" "$rtl/$f" || exit 1; done &&
        run ppcx64 "${flags[@]}" "$recipe/fpc/wintypes.pas" &&
        run ppcx64 "${flags[@]}" "$recipe/fpc/winprocs.pas"
    } >"$log" 2>&1 || {
      cat "$log"
      say "Free Pascal's units could not be built"
      exec 7>&-
      return 1
    }
  fi
  exec 7>&-
  return 0
}

fpc_units() {
  local d
  for d in "${QUILLON_FPC_UNITS:-}" "$recipe/fpc-units"; do
    if units_usable "$d"; then
      UNITS=$d
      return 0
    fi
  done
  local version
  version=$(ppcx64 -iV 2>/dev/null || echo unknown)
  UNITS=${QUILLON_FPC_UNITS:-${XDG_CACHE_HOME:-$HOME/.cache}/quillon/fpc-units-$version}
  build_units "$UNITS"
}

build_c() {
  local api=$project/vbapi.lib rc=$project/$file.rc include=()
  # Without a copied vbapi.h or vbapi.lib the project expects the kit's: the support folder's.
  [ -f "$api" ] || api=${QUILLON_SUPPORT:-$recipe/../support}/vbapi.lib
  [ -f "$project/vbapi.h" ] || include=(-I "${QUILLON_SUPPORT:-$recipe/../support}")
  if [ ! -f "$rc" ]; then
    if [ -z "$resources" ]; then
      say "$project has no $file.rc (saved without Create Resource File): give your own with --resources RC"
      return 1
    fi
    rc=$resources
  fi
  local flags=("${C_FLAGS[@]}")
  [ -n "$strict" ] && flags+=("${C_STRICT_FLAGS[@]}")
  cd "$project" || return 1
  run "$WINDRES" -I . -i "$rc" -O coff -o "$work/$file.res.o" || return 1
  run "$GCC" "${flags[@]}" "${include[@]}" -o "$out" "$file.c" "$work/$file.res.o" "$api"
}

build_pascal() {
  local src=$file.pas unit=vbapi.tpw
  [ "$compiler" = Delphi ] && src=$file.dpr unit=vbapi.dcu
  [ -f "$project/$src" ] || { say "$project has no $src"; return 1; }
  fpc_units || return 1
  local fpc=$work/fpc
  mkdir -p "$fpc" || return 1
  # vbapi.tpw and vbapi.dcu carry the VBApi unit's source: Free Pascal builds it as VBAPI.PAS.
  local api=$project/$unit
  [ -f "$api" ] || api=${QUILLON_SUPPORT:-$recipe/../support}/$unit
  run cp "$api" "$fpc/vbapi.pas" || return 1
  # {$R F} needs F.res; a project saved without it gets one from the resource script given.
  if [ -f "$project/$file.res" ]; then
    run cp "$project/$file.res" "$fpc/$file.res" || return 1
  elif [ -n "$resources" ]; then
    find_mingw
    if [ -z "$WINDRES" ]; then
      say "windres is needed for --resources: install the Debian package binutils-mingw-w64-x86-64"
      return 1
    fi
    run "$WINDRES" -i "$resources" -O res -o "$fpc/$file.res" || return 1
  else
    say "$project has no $file.res (saved without Create Resource File): give your own with --resources RC"
    return 1
  fi
  # The 16-bit address constants Free Pascal refuses, rewritten; nothing else changes.
  run perl "$recipe/fpc-rewrite.pl" "$project/$src" "$fpc/$src" || return 1
  local flags=("${PASCAL_FLAGS[@]}")
  [ -n "$strict" ] && flags+=("${PASCAL_STRICT_FLAGS[@]}")
  cd "$fpc" || return 1
  run ppcx64 "${flags[@]}" "-Fu$UNITS" -Fu. -FU. "-o$out" "$src"
}

# ---- Command line ------------------------------------------------------------------------------
out='' work='' resources='' strict='' log='' status=
while [ $# -gt 0 ]; do
  case $1 in
    --flags)
      [ $# -eq 2 ] || usage
      case $2 in
        C) printf '%s\n' "${C_FLAGS[@]}" ;;
        Pascal) printf '%s\n' "${PASCAL_FLAGS[@]}" ;;
        *) usage ;;
      esac
      exit 0
      ;;
    --units)
      [ $# -eq 2 ] || usage
      command -v ppcx64 >/dev/null || {
        say "ppcx64 not found: install the Debian package fp-compiler"
        exit 1
      }
      build_units "$(realpath -m "$2")"
      exit
      ;;
    --out) [ $# -ge 2 ] || usage; out=$(realpath -m "$2"); shift 2 ;;
    --work) [ $# -ge 2 ] || usage; work=$(realpath -m "$2"); shift 2 ;;
    --resources) [ $# -ge 2 ] || usage; resources=$(realpath -m "$2"); shift 2 ;;
    --log) [ $# -ge 2 ] || usage; log=$2; shift 2 ;;
    --status) [ $# -ge 2 ] || usage; status=$2; shift 2 ;;
    --strict) strict=1; shift ;;
    # Started by a Windows program under Wine: PATH holds Windows folders only, and the log
    # is read in a Windows code page, so the compilers say it in ASCII (no UTF-8 quotes).
    --from-windows)
      export PATH="${PATH:+$PATH:}/usr/local/bin:/usr/bin:/bin" LC_ALL=C
      shift
      ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ $# -eq 3 ] || usage
compiler=$1 project=$(realpath -m "$2") file=$3
[ -n "$status" ] && rm -f "$status"
if [ -n "$log" ]; then exec >"$log" 2>&1; fi

build() {
  [ -d "$project" ] || { say "no project folder $project"; return 1; }
  local lacking
  lacking=$(missing_tools "$compiler")
  if [ -n "$lacking" ]; then
    while IFS= read -r line; do say "not found: $line"; done <<<"$lacking"
    say "the project stays as it was written; install what is missing and build again"
    return 1
  fi
  find_mingw
  out=${out:-$project/$file.VBX}
  work=${work:-$project/build}
  mkdir -p "$work" "$(dirname "$out")" || return 1
  rm -f "$out"
  case $compiler in
    "Visual C++ 1.x" | "Borland C++ 4.x") (build_c) ;;
    "Pascal 7.0" | "Delphi") (build_pascal) ;;
  esac || { say "$file was not built"; return 1; }
  [ -f "$out" ] || { say "the compiler wrote no $out"; return 1; }
  echo "build-vbx: built $out"
}
build
rc=$?
# Whoever waits for the status file sees it whole: written beside, then renamed.
[ -n "$status" ] && echo $rc >"$status.tmp" && mv -f "$status.tmp" "$status"
exit $rc
