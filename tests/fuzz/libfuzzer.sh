#!/usr/bin/env bash
# Builds the fuzz target with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
#   libfuzzer.sh SOURCE_ROOT NATIVE_BUILD_DIR OUTPUT
# NATIVE_BUILD_DIR is a native build tree that has made the texts table and the header name
# table. Run the result for as long as one likes, new inputs going to a folder of one's own:
#   mkdir -p /tmp/fuzz-found && OUTPUT /tmp/fuzz-found SOURCE_ROOT/tests/fuzz/corpus -max_total_time=600
# A crash leaves its input in crash-* in the current directory; the plain driver's corpus folder
# can take it as a seed.
set -euo pipefail
src=$1 native=$2 out=$3
objects=$out.objects
# Only this build's objects are linked: a source that moved or went must not stay behind.
rm -rf "$objects"
mkdir -p "$objects"
cd "$src"
sources=(texts/template_bank.cpp model/*.cpp generation/*.cpp output/project_writer.cpp
         output/safe_files.cpp output/safe_files_posix.cpp
         output/merge.cpp output/sha256.cpp description/*.cpp tests/fuzz/description_fuzz.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I "$src" -I "$native/resources" -I "$native/model/header_names")
# One object per source, a few at a time. The flags go to each compile as words of their own
# and the source after them, so a path with blanks stays one word.
export objects
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "${FUZZ_JOBS:-4}" bash -c \
  'source=${!#}; clang++ "${@:1:$#-1}" -c "$source" -o "$objects/$(tr / _ <<<"${source%.cpp}").o"' \
  _ "${flags[@]}"
clang++ -fsanitize=fuzzer,address,undefined "$objects"/*.o -o "$out"
