#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test (unit tests, scenario scripts,
# and the window tests under a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs" --timeout 300
