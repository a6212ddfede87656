#!/usr/bin/env bash
# Installs the dependencies, builds the game and starts it. Extra arguments go to fpsgame.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset default >/dev/null
cmake --build --preset default --target fpsgame -j"$jobs"
exec ./build/default/bin/fpsgame "$@"
