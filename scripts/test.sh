#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test (unit tests, scenario scripts,
# and the window tests under a virtual display), then a short run of each fuzz target when clang
# with libFuzzer is installed (scripts/fuzz-deps.sh; skipped, not failed, without it).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs" --timeout 300
FUZZ_SEED=1 bash scripts/fuzz.sh 10
