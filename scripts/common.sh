# Shared by the set-up commands: installs missing Debian packages, configures and builds.
# Source it; it leaves ROOT and BUILD set.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${LANTERNO_BUILD_DIR:-$ROOT/build}
# What building and running the three programs needs (the fonts give the window its look).
PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
          qt6-serialport-dev libgl-dev ccache
          fonts-wine fonts-inconsolata)
# What the test suite needs beyond that: ser2net for the end-to-end test through a
# serial-device server (the test starts its own on a free port; see lanterno_install_test_packages),
# and poppler-utils (pdftotext, pdfinfo) to read back the sheet's PDF.
TEST_PACKAGES=(ser2net poppler-utils)
# For the sanitizer build with its fuzz targets: clang and its runtime libraries.
SANITIZER_PACKAGES=(clang libclang-rt-14-dev)
# For the Windows part: mingw-w64 (with windres), Wine with its fonts, icotool for the .ico,
# makensis, a virtual X server for the window, xdotool and ImageMagick to drive it and take its
# pictures, and Pillow to compare them.
WINDOWS_CHECK_PACKAGES=(cmake g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 xdotool imagemagick
                        fonts-wine icoutils nsis xvfb python3-pil)
# For the Debian package: debhelper to build it (debian/), and for its check the distribution's
# validators.
PACKAGE_CHECK_PACKAGES=(dpkg-dev debhelper file desktop-file-utils appstream lintian man-db
                        groff-base)

# lanterno_install_packages [PACKAGE...]: the given packages, or PACKAGES; recommended
# packages only for the build's own list asked for without arguments.
lanterno_install_packages() {
    local wanted=("${PACKAGES[@]}") options=()
    if [ $# -gt 0 ]; then
        wanted=("$@")
        options=(--no-install-recommends)
    fi
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Without root and without sudo nothing can be installed from here: say what to run.
    if [ ${#sudo[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
        echo "Cannot install them: this is not root and there is no sudo. As root, run:" >&2
        echo "  apt-get update && apt-get install -y ${options[*]} ${missing[*]}" >&2
        return 1
    fi
    # Another apt on the machine (an unattended upgrade, another checkout's script) is waited for.
    local wait=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq "${options[@]}" \
        "${missing[@]}"
}

# The test suite's packages. A service that installing ser2net enables and starts (it listens
# on local TCP ports) is disabled and stopped again; a ser2net that was already here is left
# as its owner set it up.
lanterno_install_test_packages() {
    local had_ser2net=yes
    dpkg-query -W -f='${Status}' ser2net 2>/dev/null | grep -q 'install ok installed' ||
        had_ser2net=no
    lanterno_install_packages "${TEST_PACKAGES[@]}"
    [ "$had_ser2net" = no ] || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if command -v systemctl >/dev/null; then
        "${sudo[@]}" systemctl disable --quiet ser2net.service 2>/dev/null || true
        "${sudo[@]}" systemctl stop ser2net.service 2>/dev/null || true
    fi
    if [ -x /etc/init.d/ser2net ]; then
        "${sudo[@]}" /etc/init.d/ser2net stop >/dev/null 2>&1 || true
        "${sudo[@]}" update-rc.d ser2net disable >/dev/null 2>&1 || true
    fi
}

# lanterno_build [TARGET...]: configures and builds the given targets, or everything.
lanterno_build() {
    # ccache keys on paths relative to the checkout, so clones and work trees share objects.
    export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$BUILD" --parallel "$(nproc)" "${targets[@]}"
}
