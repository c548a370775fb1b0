#!/usr/bin/env bash
# Runs every test program of the given build folder whole, in a shuffled order: ctest runs each test in a
# process of its own, so this is what shows one test leaking state into the next.
set -euo pipefail
build_dir=${1:-build}
mapfile -t programs < <(find "$build_dir/tests" -type f -executable -name '*_tests' | sort)
if ((${#programs[@]} == 0)); then
  echo "No test programs in $build_dir."
  exit 1
fi
printf '%s\n' "${programs[@]}" |
  xargs -P "$(nproc)" -I{} sh -c '"$1" --gtest_shuffle --gtest_brief=1 > "$1.whole.log" 2>&1 ||
                                  { cat "$1.whole.log"; echo "FAILED run whole: $1"; exit 255; }' _ {}
echo "${#programs[@]} test programs passed run whole and shuffled."
