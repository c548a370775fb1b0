#!/usr/bin/env bash
# Runs every benchmark program of the given build folder; each prints its goals with PASS or FAIL. Fails
# when any program does.
set -uo pipefail
build_dir=${1:-build-bench}
shopt -s nullglob
programs=("$build_dir"/bench/*_bench)
if ((${#programs[@]} == 0)); then
  echo "No benchmark programs yet."
  exit 0
fi
failed=()
for program in "${programs[@]}"; do
  "$program" || failed+=("$(basename "$program")")
done
if ((${#failed[@]} > 0)); then
  echo "Goals not met in: ${failed[*]}"
  exit 1
fi
