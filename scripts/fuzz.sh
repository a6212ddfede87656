#!/usr/bin/env bash
# Builds the libFuzzer targets (cmake --preset fuzz) and runs each for a bounded time on the seeds
# from content/ and tests/scenarios/. Skips quietly (status 0) when clang with libFuzzer is missing:
# scripts/fuzz-deps.sh installs it. Findings are saved under build/fuzz/findings/TARGET/ and the
# run fails. See docs/reliability.md.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 10 seconds each, every target
#   FUZZ_JOBS=3 scripts/fuzz.sh 600           three targets at once (one core each)
#   FUZZ_SEED=1 scripts/fuzz.sh               the same mutations on every run (what the tests do)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_scene_reader fuzz_tables fuzz_scenario_script fuzz_level_description)
jobs=${FUZZ_JOBS:-1}
seed_arg=()
[ -n "${FUZZ_SEED:-}" ] && seed_arg=(-seed="$FUZZ_SEED")

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
if ! command -v clang++ >/dev/null ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang with libFuzzer not found (scripts/fuzz-deps.sh installs it); skipped"
  exit 0
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc 2>/dev/null || echo 2)"

out=build/fuzz
# Seeds: the shipped inputs of each kind (big files are cut by -max_len, so only small ones go in).
seed_dir() {
  local dir="$out/seeds/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  # Files of different folders share names: a seed keeps its folder in its name.
  case $1 in
    fuzz_scene_reader) find content/scenes content/templates -name '*.json' -size -64k | while read -r f; do
                         rel=${f#content/}
                         cp "$f" "$dir/${rel//\//_}"
                       done ;;
    fuzz_tables) cp content/scenes/build.json content/physics/layers.json content/sounds/clips.json "$dir"
                 find content/animation -name '*.json' | while read -r f; do
                   rel=${f#content/animation/}
                   cp "$f" "$dir/${rel//\//_}"
                 done ;;
    fuzz_scenario_script) cp tests/scenarios/*.fps "$dir" ;;
    fuzz_level_description) cp content/levels/*.json "$dir" ;;
  esac
  echo "$dir"
}

run() {
  local t=$1 seeds corpus findings
  seeds=$(seed_dir "$t")
  corpus="$out/corpus/$t"
  findings="$out/findings/$t"
  mkdir -p "$corpus" "$findings"
  # -max_len: clips.json, the largest seed, is 70 KB. -timeout: a slow input is a finding (a hang).
  local status=0
  "$out/bin/$t" -max_total_time="$seconds" -max_len=80000 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${seed_arg[@]}" "$corpus" "$seeds" >"$out/$t.log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo "?")
  if [ $status -eq 0 ]; then
    echo "fuzz: $t clean, $runs runs in ${seconds} s (corpus $(ls "$corpus" | wc -l) inputs)"
  else
    echo "fuzz: $t FAILED after $runs runs; see $out/$t.log and $findings/" >&2
    tail -40 "$out/$t.log" >&2
  fi
  return $status
}

failed=0
if [ "$jobs" -gt 1 ]; then
  pids=()
  for t in "${targets[@]}"; do run "$t" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
else
  for t in "${targets[@]}"; do run "$t" || failed=1; done
fi
exit $failed
