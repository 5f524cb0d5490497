#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian machine (when run as root), or
# prints the one apt-get line to run. Usage: scripts/deps.sh [--windows] [--fuzz] [--wine]
set -euo pipefail
need=(cmake ninja-build gcc g++ pkgconf libgtest-dev libgmock-dev googletest nlohmann-json3-dev faketime libbenchmark-dev
      libcairo2-dev libpango1.0-dev liblitehtml-dev libgumbo-dev fonts-liberation2 fonts-dejavu-core libexpat1-dev)
for arg in "$@"; do
  case "$arg" in
    --windows) need+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686) ;;
    --fuzz) need+=(clang libclang-rt-14-dev) ;;
    --wine) need+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 python3) ;;
  esac
done
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "missing packages; run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
