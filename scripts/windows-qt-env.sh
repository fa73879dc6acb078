# Where the cross-built Qt for Windows lives and what it is built with; sourced by
# windows-qt.sh (which makes it) and by the commands that build against it. Sources common.sh.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

LANTERNO_QT_VERSION=6.4.2
LANTERNO_QT_TOOLCHAIN=$ROOT/cmake/toolchains/mingw-w64-x86_64-posix.cmake
# Shared, release, and only what the programs and their tests use: Core, Gui (with the PDF
# writer), Widgets, Network and Test; the serial port is the project's own. The third-party libraries
# are Qt's bundled copies, so the DLLs need nothing from outside but mingw-w64's runtime.
LANTERNO_QT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_dbus=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
    -DINPUT_openssl=no -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_pdf=ON -DFEATURE_freetype=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_doubleconversion=OFF
)
LANTERNO_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/lanterno
# The cache's name changes with the version, the options or the toolchain file.
LANTERNO_QT_KEY=$({
    echo "$LANTERNO_QT_VERSION"
    printf '%s\n' "${LANTERNO_QT_OPTIONS[@]}"
    cat "$LANTERNO_QT_TOOLCHAIN"
} | sha256sum | cut -c1-12)
LANTERNO_QT_PREFIX=${LANTERNO_WINDOWS_QT:-$LANTERNO_CACHE/qt-$LANTERNO_QT_VERSION-mingw64-posix-$LANTERNO_QT_KEY}
# Written last, when qtbase is installed.
LANTERNO_QT_MARKER=lanterno-qt-complete

lanterno_windows_qt_complete() {
    [ -f "$LANTERNO_QT_PREFIX/$LANTERNO_QT_MARKER" ] &&
        [ -f "$LANTERNO_QT_PREFIX/lib/cmake/Qt6Test/Qt6TestConfig.cmake" ]
}
