#!/usr/bin/env bash
# The Windows programs built against Qt for Windows (scripts/windows-qt.sh) and run under Wine:
# the in-memory test suites; the window on a virtual X server, its picture held against the
# Linux one; lanterno-cli against the simulated box over a Wine COM port and over tcp:// through
# ser2net; the NSIS installer with the real Qt (qt-installer.sh).
# Usage: tests/wine/qt-run.sh WORK_DIR
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$HERE/../../scripts/windows-qt-env.sh"
WORK=$1
mkdir -p "$WORK"
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=$(dirname "$WINE")/wineserver
failed=()
step() { # step NAME COMMAND...
    local start=$SECONDS
    echo "--- $1"
    "${@:2}" || failed+=("$1")
    echo "    ($((SECONDS - start)) s)"
}
windows_path() { echo "Z:${1//\//\\}"; }

started=$SECONDS
build=$WORK/build
bash "$ROOT/scripts/windows-build.sh" --tests "$build"
stage=$WORK/stage
cmake --install "$build" --prefix "$stage" >/dev/null
echo "    (Windows build: $((SECONDS - started)) s)"

export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    "$WINESERVER" -k 2>/dev/null || true
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null || true
    [ -z "${SIM_PID:-}" ] || kill "$SIM_PID" 2>/dev/null || true
    [ -z "${SER2NET_PID:-}" ] || kill "$SER2NET_PID" 2>/dev/null || true
}
trap cleanup EXIT
"$WINE" wineboot --init >/dev/null 2>&1
"$WINESERVER" -p || true # kept running between the many short runs below

# The test programs find Qt's libraries on Wine's PATH; mingw-w64's runtime is in the stage.
# Wine hands a Windows program none of the QT_ variables, so the suites take their offscreen
# platform from LANTERNO_TEST_QPA_PLATFORM (tests/support/testplatform_win.cpp).
# Two of the window's suites are left out here, and said so on every run:
# - test_pollband: one check measures the gap between two captions in painted pixels, and the
#   offscreen platform under Wine lays the captions out with Wine's font metrics (2 pixels
#   where Linux has 5 or more);
# - test_paperwork: its sheet check reads the PDF back with pdftotext, a Linux program, and its
#   partial-restore check hangs the line up when the first write has been sent, which under
#   Wine comes before that write is confirmed.
left_out='^test_(pollband|paperwork)$'
suites() {
    echo "NOT RUN under Wine: test_pollband (caption gaps in pixels under Wine's font metrics) and"
    echo "test_paperwork (pdftotext; a hang-up timed against the first write); not counted as passed"
    WINEPATH="$(windows_path "$LANTERNO_QT_PREFIX/bin");$(windows_path "$stage/bin")" \
        ctest --test-dir "$build" -L '^(fast|matrix)$' -E "$left_out" \
        --output-on-failure --timeout 300 -j "$(nproc)"
}
step "in-memory suites under Wine (labels fast, matrix)" suites

# A virtual X server for the window, on a display it chooses itself among the free ones, so it
# meets no other X server of this machine; it says which once it listens.
mkfifo "$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
read -r -t 30 display <"$WORK/display" || { echo "FAIL Xvfb did not start"; exit 1; }
export DISPLAY=:$display

# The window after Find with the simulated box selected, as docs/window.png shows it on Linux.
# Taken with Qt's default font engine too, to show that the comparison sees the damage that
# engine does under Wine.
picture() { # picture PROGRAM OUTPUT [QT OPTIONS...]
    local program=$1 out=$2
    shift 2
    (cd "$(dirname "$out")" && timeout 120 "$WINE" "$program" --demo --no-system-ports --find \
        --screenshot "$(basename "$out")" "$@" >/dev/null)
}
window_picture() {
    picture "$stage/bin/lanterno.exe" "$WORK/window-wine.png" &&
        picture "$stage/bin/lanterno.exe" "$WORK/window-gdi.png" -platform windows &&
        /usr/bin/python3 "$HERE/compare_pictures.py" "$ROOT/docs/window.png" "$WORK/window-wine.png" &&
        if /usr/bin/python3 "$HERE/compare_pictures.py" "$ROOT/docs/window.png" "$WORK/window-gdi.png" \
            >/dev/null; then
            echo "FAIL the comparison does not see the text Qt's GDI engine damages under Wine"
            return 1
        else
            echo "ok   the comparison tells Qt's GDI engine's damaged text apart"
        fi
}
step "the window under Wine against docs/window.png" window_picture
if [ -n "${LANTERNO_WINE_PICTURE:-}" ] && [ -f "$WORK/window-wine.png" ]; then
    cp "$WORK/window-wine.png" "$LANTERNO_WINE_PICTURE"
fi

source "$HERE/qt-serial.sh"
source "$HERE/qt-installer.sh"

echo "    (Windows part with Qt: $((SECONDS - started)) s)"
if [ ${#failed[@]} -gt 0 ]; then
    echo "Windows programs under Wine FAILED: ${failed[*]}"
    exit 1
fi
echo "Windows programs under Wine: all as expected"
