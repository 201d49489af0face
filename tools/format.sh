#!/usr/bin/env bash
# Applies the house style (.clang-format) to the project's own C and C++ sources.
#
#   tools/format.sh          reformat in place
#   tools/format.sh --check  list the files that are not in the house style (exit 1 if any)
#
# Left alone: sources that keep the shape of what Quillon generates (the sample controls, the
# test controls written like generated code) and the host API files, whose layout is the one
# a control author reads.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c' |
  grep -v -E -e '^samples/' -e '^support/api/' -e '^tests/windows/host/(gizmo|failinit|noinit)\.' \
             -e '^tests/windows/demo/flags\.c$')
if [ "${1:-}" = --check ]; then
  bad=0
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || { echo "$f"; bad=1; }
  done
  exit $bad
fi
clang-format -i "${files[@]}"
