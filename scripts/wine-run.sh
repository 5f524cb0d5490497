#!/usr/bin/env bash
# Runs a Windows program of the 64-bit build under wine64, headless, in a
# throw-away prefix (WINEPREFIX, made once per build folder), so that a crash
# gives a non-zero exit code instead of a debugger.
set -euo pipefail
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/roundup-wine-prefix}"
if [ ! -f "$WINEPREFIX/.roundup-ready" ]; then
  mkdir -p "$WINEPREFIX"
  /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 || true
  # Wait for the prefix's server to finish writing the registry before first use.
  wineserver_bin=/usr/lib/wine/wineserver64
  [ -x "$wineserver_bin" ] || wineserver_bin="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
  "$wineserver_bin" -w 2>/dev/null || true
  touch "$WINEPREFIX/.roundup-ready"
fi
exec /usr/lib/wine/wine64 "$@"
