#!/usr/bin/env bash
# Installs what the fuzz build needs beyond scripts/deps.sh: clang and its libFuzzer and sanitizer
# runtimes (Debian: clang, libclang-rt-14-dev). Kept apart so the normal build's install stays as it
# is; the default compiler stays g++ (clang's alternative ranks lower). Idempotent.
set -euo pipefail
exec bash "$(dirname "$0")/deps.sh" clang libclang-rt-14-dev
