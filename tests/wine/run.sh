#!/usr/bin/env bash
# The Windows part of CI, without Qt's Windows libraries (Debian has none for mingw-w64):
# builds the Windows-only sources with mingw-w64 and runs them under Wine (the serial-port map
# reader against a map written into a fresh Wine registry; lanterno-cli's console code), checks
# that the committed .ico is the one the PNGs make, compiles the window program's resource
# script with windres and reads its version and icon back under Wine, and makes the NSIS
# installer from the project's CPack set-up, installs it under Wine and uninstalls it.
# Usage: tests/wine/run.sh [WORK_DIR]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WORK=${1:-$(mktemp -d)}
mkdir -p "$WORK"
WINE=${WINE:-/usr/lib/wine/wine64}
CXX=${MINGW_CXX:-x86_64-w64-mingw32-g++-posix}
WINDRES=${MINGW_WINDRES:-x86_64-w64-mingw32-windres}
version=$(sed -n 's/^project(Lanterno VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
build() { # build OUTPUT SOURCE... [FLAGS]
    local out=$1
    shift
    "$CXX" -std=c++20 -O1 -Wall -Wextra -Werror -static "$@" -o "$WORK/$out"
}
failed=()
step() { # step NAME COMMAND...
    echo "--- $1"
    "${@:2}" || failed+=("$1")
}

build test_serialcommregistry.exe -I"$ROOT/src/link" \
    "$ROOT/tests/wine/test_serialcommregistry.cpp" "$ROOT/src/link/serialcommregistry_win.cpp"
build test_console.exe -I"$ROOT/src/cli" "$ROOT/tests/wine/test_console.cpp" \
    "$ROOT/src/cli/terminal_win.cpp" "$ROOT/src/cli/interrupts_win.cpp"
cmake -DLANTERNO_VERSION="$version" -DLANTERNO_RC="$WORK/lanterno.rc" \
    -P "$ROOT/cmake/WindowsResource.cmake"
"$WINDRES" "$WORK/lanterno.rc" -O coff -o "$WORK/lanterno.res.o"
build test_resource.exe "$ROOT/tests/wine/test_resource.cpp" "$WORK/lanterno.res.o" -lversion

export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$(dirname "$WINE")/wineserver" -k 2>/dev/null || true' EXIT
"$WINE" wineboot --init >/dev/null 2>&1
KEY='HKLM\Hardware\DeviceMap\SerialComm'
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
step "serial-port map" "$WINE" "$WORK/test_serialcommregistry.exe"
step "console code" "$WINE" "$WORK/test_console.exe" </dev/null 2>"$WORK/console.err"
ends_by_ctrl_c() { # as Ctrl-C's default ends a program: STATUS_CONTROL_C_EXIT, 0xC000013A
    local status=0
    "$WINE" "$WORK/test_console.exe" end </dev/null || status=$?
    [ "$status" -eq $((0xC000013A & 0xFF)) ] && echo "ok   ends as Ctrl-C's default would"
}
step "end by Ctrl-C" ends_by_ctrl_c

same_icon() {
    bash "$ROOT/scripts/windows-icon.sh" "$WORK/lanterno.ico"
    cmp "$WORK/lanterno.ico" "$ROOT/packaging/windows/lanterno.ico" &&
        echo "ok   packaging/windows/lanterno.ico is made from the committed PNGs"
}
step "Windows icon" same_icon
step "version resource" "$WINE" "$WORK/test_resource.exe" "$version"

# The installer holds stand-ins for the two programs: the resource check as lanterno.exe.
installer() {
    local programs=$WORK/programs drive=$WINEPREFIX/drive_c
    mkdir -p "$programs"
    cp "$WORK/test_resource.exe" "$programs/lanterno.exe"
    cp "$WORK/test_console.exe" "$programs/lanterno-cli.exe"
    cmake -S "$ROOT/tests/wine/nsis" -B "$WORK/nsis" -DLANTERNO_TEST_PROGRAMS="$programs" \
        >/dev/null
    (cd "$WORK/nsis" && cpack -G NSIS >/dev/null)
    local setup=$WORK/nsis/lanterno-$version-win64.exe
    [ -f "$setup" ] || { echo "FAIL makensis made no $setup"; return 1; }
    echo "ok   makensis made $(basename "$setup")"
    "$WINE" "$setup" /S '/D=C:\Lanterno'
    for file in bin/lanterno.exe bin/lanterno-cli.exe LICENSE.txt Uninstall.exe; do
        [ -f "$drive/Lanterno/$file" ] || { echo "FAIL not installed: $file"; return 1; }
    done
    echo "ok   installed silently into C:\\Lanterno"
    "$WINE" 'C:\Lanterno\bin\lanterno.exe' "$version" | tail -1
    "$WINE" 'C:\Lanterno\Uninstall.exe' /S '_?=C:\Lanterno'
    [ ! -e "$drive/Lanterno/bin/lanterno.exe" ] || { echo "FAIL uninstall left lanterno.exe"; return 1; }
    echo "ok   uninstalled"
}
step "NSIS installer" installer

if [ ${#failed[@]} -gt 0 ]; then
    echo "Windows part FAILED: ${failed[*]}"
    exit 1
fi
echo "Windows part: all as expected"
