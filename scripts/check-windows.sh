#!/usr/bin/env bash
# The module on Windows: builds the 64-bit Windows module, emulator and
# integration tests, runs the tests under wine64, and plays the default
# scenario with roundup-host.exe against mp_Roundup.dll; its transcript must
# match the Linux one but for the line that names the module's file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --wine
export WINEPREFIX="$(mktemp -d /tmp/roundup-wine.XXXXXX)"
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER="$(command -v wineserver || echo /usr/lib/wine/wineserver)"

# The prefix's wineserver outlives the last program by a few seconds and
# writes into the prefix meanwhile: stop it and wait for it before removing
# the prefix. The clean-up only reports; the script's result is the checks'.
cleanup() {
  local status=$?
  trap - EXIT
  timeout 60 "$WINESERVER" -k >/dev/null 2>&1 || true
  timeout 60 "$WINESERVER" -w >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX" 2>/dev/null || { sleep 2; rm -rf "$WINEPREFIX" 2>/dev/null; } ||
    echo "note: the throw-away wine prefix $WINEPREFIX was left behind" >&2
  exit "$status"
}
trap cleanup EXIT

cmake --preset win64 >/dev/null
cmake --build --preset win64
ctest --preset win64

if [ ! -x build/roundup-host ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target roundup-host
fi
./build/roundup-host > build-win64/transcript-linux.txt
scripts/wine-run.sh build-win64/roundup-host.exe > build-win64/transcript-windows.txt
if ! diff <(tail -n +2 build-win64/transcript-linux.txt) <(tail -n +2 build-win64/transcript-windows.txt); then
  echo "the Windows transcript differs from the Linux one"; exit 1
fi
echo "roundup-host.exe under wine64: transcript matches ($(wc -l < build-win64/transcript-windows.txt) lines)"
