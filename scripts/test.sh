#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test (unit tests, scenario scripts,
# and the window tests under a virtual display), then a short run of each fuzz target when clang
# with libFuzzer is installed (scripts/fuzz-deps.sh; skipped, not failed, without it).
# The full output goes to build/test.log; the end of the run prints a short summary. The exit
# status is non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."

log=build/test.log
mkdir -p build
: >"$log"

# Runs one step with its output into the log.
step() {
  "$@" >>"$log" 2>&1
}

status=0
build=ok tests=ok fuzz=ok
step bash scripts/deps.sh || { build=failed; status=1; }
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$status" -eq 0 ]; then
  step cmake --preset default || { build=failed; status=1; }
fi
if [ "$status" -eq 0 ]; then
  step cmake --build --preset default -j"$jobs" || { build=failed; status=1; }
fi
if [ "$status" -eq 0 ]; then
  step ctest --preset default -j"$jobs" --timeout 300 || { tests=failed; status=1; }
  step env FUZZ_SEED=1 bash scripts/fuzz.sh 10 || { fuzz=failed; status=1; }
else
  tests="not run" fuzz="not run"
fi

echo "---- summary (full log: $log)"
echo "build: $build"
if [ "$build" = ok ]; then
  # ctest's own closing line ("N% tests passed, M tests failed out of T") stays visible.
  grep -E '^[0-9]+% tests passed' "$log" | tail -1
  grep -A200 -E '^The following tests FAILED' "$log" | sed -n '1,40p'
fi
echo "tests: $tests"
if [ "$fuzz" = ok ] && grep -q '^fuzz: clang with libFuzzer not found' "$log"; then
  fuzz="skipped (no clang with libFuzzer)"
fi
echo "fuzz: $fuzz"
if [ "$build" = failed ]; then
  echo "the build failed; its last lines:"
  tail -20 "$log"
fi
exit "$status"
