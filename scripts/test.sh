#!/usr/bin/env bash
# Builds everything and runs the whole test suite (unit and integration tests).
# Usage: scripts/test.sh [preset]   (default: default; asan for the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
