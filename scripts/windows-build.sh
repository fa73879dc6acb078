#!/usr/bin/env bash
# lanterno.exe and lanterno-cli.exe, cross-built on Debian with mingw-w64 against the Qt for
# Windows that scripts/windows-qt.sh makes, with the same warnings as the Linux build.
# Usage: scripts/windows-build.sh [--tests] [BUILD_DIR]
#   --tests: also the in-memory test suites (run under Wine by tests/wine/qt-run.sh).
#   BUILD_DIR: default build-windows in the checkout. The .exe files land at its top.
# Exits with 3 when there is no Qt for Windows yet.
source "$(dirname "${BASH_SOURCE[0]}")/windows-qt-env.sh"

tests=OFF
if [ "${1:-}" = --tests ]; then
    tests=ON
    shift
fi
build=${1:-$ROOT/build-windows}
if ! lanterno_windows_qt_complete; then
    echo "No Qt for Windows in $LANTERNO_QT_PREFIX: make it once with" \
        "scripts/windows-qt.sh (about 35 minutes on 2 cores; see README)." >&2
    exit 3
fi
lanterno_install_packages cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64

export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$LANTERNO_QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DBUILD_TESTING=$tests \
    -DCMAKE_CROSSCOMPILING_EMULATOR="${WINE:-/usr/lib/wine/wine64}" >/dev/null
# Warnings stay at zero, as on Linux: any one fails the build here.
log=$build/build.log
set +e
cmake --build "$build" --parallel "$(nproc)" 2>&1 | tee "$log" | grep -v '^\[[0-9]*/[0-9]*\]'
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || exit "$status"
if grep -q 'warning:' "$log"; then
    echo "The Windows build has warnings:" >&2
    grep 'warning:' "$log" >&2
    exit 1
fi
echo "Built for Windows: $build/lanterno.exe, $build/lanterno-cli.exe"
