#!/usr/bin/env bash
# Builds the Windows serial-port map reader with mingw-w64 and runs it under Wine against a
# map written into a fresh Wine registry. Usage: tests/wine/run.sh [WORK_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=${1:-$(mktemp -d)}
mkdir -p "$WORK"
WINE=${WINE:-/usr/lib/wine/wine64}
CXX=${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}

"$CXX" -std=c++20 -O1 -Wall -Wextra -Werror -static -I"$ROOT/src/link" \
    "$ROOT/tests/wine/test_serialcommregistry.cpp" "$ROOT/src/link/serialcommregistry_win.cpp" \
    -o "$WORK/test_serialcommregistry.exe"

export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
KEY='HKLM\Hardware\DeviceMap\SerialComm'
"$WINE" wineboot --init >/dev/null 2>&1
# Wine maps the machine's own serial devices here: start from an empty map (the key itself
# is volatile, like all of Hardware, and cannot be made again from here).
"$WINE" reg delete "$KEY" /va /f >/dev/null 2>&1 || true
add() { "$WINE" reg add "$KEY" /v "$1" /t "$2" /d "$3" /f >/dev/null; }
add '\Device\Serial0' REG_SZ COM1
add '\Device\BthModem0' REG_SZ COM7
add '\Device\VCP0' REG_SZ COM12
add '\Device\com0com10' REG_SZ CNCA0
add '\Device\Number' REG_DWORD 5
add '\Device\Serial1' REG_SZ COM3
status=0
"$WINE" "$WORK/test_serialcommregistry.exe" || status=$?
"$(dirname "$WINE")/wineserver" -k 2>/dev/null || true
exit $status
