#!/usr/bin/env bash
# The module on Windows: builds the 64-bit Windows module, emulator and
# integration tests, runs the tests under wine64 (among them the order window
# on a desktop: a real window owned by a host's window, driven by real window
# messages, the standard order window of the test module typed into with real
# keys, and the picture tests on the GDI painter), and plays the default
# scenario with roundup-host.exe against mp_Roundup.dll; its transcript must
# match the Linux one but for the line that names the module's file. The
# picture the system printed of the order window must agree in structure with
# the one the Linux build paints of the same window.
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

# The same window as the desktop test shows it, painted by the Linux build.
pictures="$(mktemp -d /tmp/roundup-pictures.XXXXXX)"
printf 'start\ncreate 1001 as order\nsend order 0x30028\n' > "$pictures/show-window.txt"
# The Windows module runs without the drawing library beside it, so its
# information panel shows the missing library's text: so does this copy.
mkdir -p "$pictures/module"
cp build/mp_Roundup.so "$pictures/module/"
./build/roundup-host --module "$pictures/module/mp_Roundup.so" --snapshot "$pictures/linux" \
  "$pictures/show-window.txt" > /dev/null
linux_picture="$(ls "$pictures"/linux/*.png | tail -n 1)"
if ! python3 scripts/compare-pictures.py "$linux_picture" build-win64/desktop-window.png; then
  echo "the order window as Windows prints it differs from the Linux picture"; exit 1
fi
rm -rf "$pictures"
