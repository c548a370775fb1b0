#!/usr/bin/env bash
# Runs every fuzz harness of a fuzz build (make fuzz) side by side, each for the given seconds. A harness
# starts from the seeds that fuzz_seeds writes, the packaged assets of its format and its corpus in
# <build>/fuzz-corpus, which keeps what earlier runs found. Given a number of inputs, the run is the short one
# of `make test`: each harness stops after that many inputs at the latest, and starts from the seeds alone
# (its corpus is a scratch folder), so that its time does not grow with the kept corpus. An input that fails
# is kept as <build>/fuzz-artifacts/<harness>-<kind>-<hash>; rerun it with `<harness> <file>`.
set -euo pipefail
build_dir=${1:?usage: fuzz.sh <fuzz build folder> <seconds per harness> [inputs per harness]}
seconds=${2:?usage: fuzz.sh <fuzz build folder> <seconds per harness> [inputs per harness]}
runs=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
assets=$root/assets

declare -A asset_seeds=(
  [table_description]="$assets/GameData/ExcleTable"
  [table_rows]="$assets/GameData/ExcleTable"
  [json_reader]="$assets/GameData $assets/Prefabs"
  [player_documents]="$assets/GameData"
  [template_parser]="$assets/Prefabs/UIPrefabs"
)

mapfile -t harnesses < <(find "$build_dir/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' \
                           ! -name fuzz_seeds -printf '%f\n' | sed 's/^fuzz_//' | sort)
if ((${#harnesses[@]} == 0)); then
  echo "No fuzz harnesses in $build_dir/fuzz."
  exit 1
fi

seeds=$build_dir/fuzz-seeds
corpus=$build_dir/fuzz-corpus
if [[ -n $runs ]]; then
  corpus=$build_dir/fuzz-corpus-short
  rm -rf "$corpus"
fi
artifacts=$build_dir/fuzz-artifacts
logs=$build_dir/fuzz-logs
rm -rf "$seeds" "$logs"
mkdir -p "$corpus" "$artifacts" "$logs"
"$build_dir/fuzz/fuzz_seeds" "$seeds"

run_harness() {
  local name=$1
  local folders=("$corpus/$name")
  mkdir -p "$corpus/$name"
  [[ -d $seeds/$name ]] && folders+=("$seeds/$name")
  # shellcheck disable=SC2206 # the asset folders are a space-separated list
  folders+=(${asset_seeds[$name]:-})
  "$build_dir/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="${runs:--1}" -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "${folders[@]}" > "$logs/$name.log" 2>&1
}

started=$SECONDS
declare -A pids
for name in "${harnesses[@]}"; do
  run_harness "$name" &
  pids[$name]=$!
done

failed=()
for name in "${harnesses[@]}"; do
  if wait "${pids[$name]}"; then
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
    echo "fuzz $name: ${inputs:-?} inputs, no failure"
  else
    failed+=("$name")
    tail -n 40 "$logs/$name.log"
    echo "FAILED fuzz $name (log $logs/$name.log)"
  fi
done
echo "${#harnesses[@]} fuzz harnesses ran in $((SECONDS - started)) s; ${#failed[@]} failed."
((${#failed[@]} == 0))
