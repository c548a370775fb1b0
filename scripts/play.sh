#!/usr/bin/env bash
# Starts the game from the given build folder; extra arguments go to the program.
set -euo pipefail
build_dir=${1:-build}
shift || true
exec "$build_dir/app/bingo" "$@"
