#!/usr/bin/env bash
# The main job: build the module and the host emulator, then play a scenario
# (the built-in conference scenario unless arguments say otherwise); pictures
# of the module's windows after each step go to build/snapshots/, with the
# timeline of the parties beside them. Standard output carries the transcript
# alone: the build reports on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default >&2
exec ./build/roundup-host --snapshot build/snapshots --timeline build/snapshots/timeline.png "$@"
