#!/usr/bin/env bash
# Builds the fuzz target with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer:
#   libfuzzer.sh SOURCE_ROOT NATIVE_BUILD_DIR OUTPUT
# NATIVE_BUILD_DIR is a native build tree that has made the texts table. Run the result for as
# long as one likes, new inputs going to a folder of one's own:
#   mkdir -p /tmp/fuzz-found && OUTPUT /tmp/fuzz-found SOURCE_ROOT/tests/fuzz/corpus -max_total_time=600
# A crash leaves its input in crash-* in the current directory; the plain driver's corpus folder
# can take it as a seed.
set -euo pipefail
src=$1 native=$2 out=$3
objects=$out.objects
mkdir -p "$objects"
cd "$src"
sources=(texts/template_bank.cpp model/*.cpp generation/*.cpp output/project_writer.cpp
         output/safe_files.cpp output/safe_files_posix.cpp
         cli/description_reader.cpp cli/json_input.cpp cli/input_text.cpp tests/fuzz/description_fuzz.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I "$src" -I "$native/resources")
# One object per source, a few at a time; the flags hold no blanks inside a flag.
export objects flags_text="${flags[*]}"
printf '%s\n' "${sources[@]}" | xargs -P "${FUZZ_JOBS:-4}" -I{} bash -c \
  'clang++ $flags_text -c "$1" -o "$objects/$(tr / _ <<<"${1%.cpp}").o"' _ {}
clang++ -fsanitize=fuzzer,address,undefined "$objects"/*.o -o "$out"
