#!/usr/bin/env bash
# Runs every benchmark program of the given build folder.
set -euo pipefail
build_dir=${1:-build-bench}
shopt -s nullglob
programs=("$build_dir"/bench/*_bench)
if ((${#programs[@]} == 0)); then
  echo "No benchmark programs yet."
  exit 0
fi
for program in "${programs[@]}"; do
  "$program"
done
