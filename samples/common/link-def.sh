#!/usr/bin/env bash
# Turns a sample's 16-bit module definition into the one the mingw linker reads:
#   link-def.sh MODULE.def OUT.def SYMBOL...
# The 16-bit linker exported a PASCAL routine under its name in capitals (BeaconCtlProc as
# BEACONCTLPROC); mingw keeps a symbol's case, so each export that names a SYMBOL in
# capitals is written as NAME=SYMBOL. LIBRARY, DESCRIPTION and the exports with their
# ordinals stay; the segment and heap lines mean nothing to a Win32 library.
set -euo pipefail
in=$1 out=$2; shift 2
awk -v symbols="$*" '
  BEGIN { n = split(symbols, s, " "); for (i = 1; i <= n; i++) upper[toupper(s[i])] = s[i] }
  /^;/ { next }
  $1 == "LIBRARY" || $1 == "DESCRIPTION" { print; next }
  $1 == "EXPORTS" { exporting = 1; print; next }
  exporting && $2 ~ /^@[0-9]+$/ {
    name = $1
    if ((name in upper) && upper[name] != name) name = name "=" upper[name]
    print "        " name " " $2
    next
  }
  { exporting = 0 }
' "$in" >"$out"
