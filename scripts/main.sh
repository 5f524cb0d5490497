#!/usr/bin/env bash
# The main job: build the module and the host emulator, then play a scenario
# (the built-in conference scenario unless arguments say otherwise); pictures
# of the module's windows after each step go to build/snapshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/roundup-host --snapshot build/snapshots "$@"
