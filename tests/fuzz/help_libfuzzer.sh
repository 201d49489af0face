#!/usr/bin/env bash
# Builds the help compiler's fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer:
#   help_libfuzzer.sh SOURCE_ROOT OUTPUT
# Run the result for as long as one likes, new inputs going to a folder of one's own:
#   mkdir -p /tmp/help-found && OUTPUT /tmp/help-found SOURCE_ROOT/tests/fuzz/help_corpus \
#     -dict=SOURCE_ROOT/tests/fuzz/help.dict -runs=1000000
set -euo pipefail
src=$1 out=$2
objects=$out.objects
# Only this build's objects are linked: a source that moved or went must not stay behind.
rm -rf "$objects"
mkdir -p "$objects"
cd "$src"
sources=(help/compiler/*.cpp tests/native/help/hlp_reader.cpp tests/fuzz/help_fuzz.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I "$src")
export objects
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "${FUZZ_JOBS:-4}" bash -c \
  'source=${!#}; clang++ "${@:1:$#-1}" -c "$source" -o "$objects/$(tr / _ <<<"${source%.cpp}").o"' \
  _ "${flags[@]}"
clang++ -fsanitize=fuzzer,address,undefined "$objects"/*.o -o "$out"
