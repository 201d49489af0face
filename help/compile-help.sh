#!/bin/sh
# Compiles one of our own help projects at build time: compile-help.sh QUILLON-HC PROJECT OUT.
# Our sources are kept free of warnings too: a warning fails the build like an error.
hc=$1 project=$2 out=$3
log=$out.log
SOURCE_DATE_EPOCH=0 "$hc" "$project" -o "$out" >"$log" 2>&1
status=$?
if [ $status -ne 0 ] || grep -q 'warning:' "$log"; then
  cat "$log" >&2
  rm -f "$out"
  exit 1
fi
