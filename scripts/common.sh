# Shared by the set-up commands: installs missing Debian packages, configures and builds.
# Source it; it leaves ROOT and BUILD set.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${LANTERNO_BUILD_DIR:-$ROOT/build}
PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
          qt6-serialport-dev libgl-dev ccache
          fonts-wine fonts-inconsolata
          ser2net) # ser2net: the end-to-end test through a serial-device server
# For the checks beyond the test suite: the sanitizer build with its fuzz targets (clang and
# its runtime libraries) and the Windows port-map check (mingw-w64 and Wine).
CHECK_PACKAGES=(clang libclang-rt-14-dev g++-mingw-w64-x86-64-posix wine64)
# For the Windows part: mingw-w64 (with windres), Wine, icotool for the .ico, makensis.
WINDOWS_CHECK_PACKAGES=(cmake g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64
                        icoutils nsis)
# For the Debian package's check: its tools and the distribution's validators.
PACKAGE_CHECK_PACKAGES=(dpkg-dev file desktop-file-utils appstream lintian man-db groff-base)

# lanterno_install_packages [PACKAGE...]: the given packages, or PACKAGES; recommended
# packages only for the build's own list.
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
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${options[@]}" \
        "${missing[@]}"
}

lanterno_build() {
    # ccache keys on paths relative to the checkout, so clones and work trees share objects.
    export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$BUILD" --parallel "$(nproc)"
}
