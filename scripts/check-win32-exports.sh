#!/usr/bin/env bash
# Cross-builds the 32-bit Windows module and checks that it exports exactly the
# three entry points, undecorated.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --windows
cmake --preset win32 >/dev/null
cmake --build --preset win32
dll=build-win32/mp_Roundup.dll
names=$(i686-w64-mingw32-objdump -p "$dll" |
  awk '/\[Ordinal\/Name Pointer\] Table/{t=1; next} t && /^\t\[/{print $NF} t && /^$/{t=0}' | sort)
expected=$'PT_Finalize\nPT_Initialize\nPT_ProcessMessage'
if [ "$names" != "$expected" ]; then
  echo "unexpected export table of $dll:"; echo "$names"; exit 1
fi
if i686-w64-mingw32-objdump -p "$dll" | grep -q 'DLL Name: lib\(stdc++\|gcc\|winpthread\)'; then
  echo "$dll depends on a MinGW runtime DLL"; exit 1
fi
echo "$dll exports exactly: $(echo $names)"
