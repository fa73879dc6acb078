#!/usr/bin/env bash
# Qt for 64-bit Windows (qtbase 6.4.2, the host Qt's version), cross-built with Debian's
# mingw-w64 (posix threads) from Debian's own source package qt6-base, once per machine, into a
# cache outside the checkout. Does nothing when that cache is complete.
#
# Usage: scripts/windows-qt.sh [--prefix]
#   --prefix: print where the Qt goes and stop.
# The Qt goes to LANTERNO_WINDOWS_QT when set, otherwise to
#   ~/.cache/lanterno/qt-6.4.2-mingw64-posix-<options>/.
# Exit status: 0 the Qt is complete; 77 this machine cannot make it (a package or the source
# package cannot be had here, said by name); 1 the build failed.
# Two cores take about 14 minutes with ccache empty (see README, "Building on Windows").
source "$(dirname "${BASH_SOURCE[0]}")/windows-qt-env.sh"

if [ "${1:-}" = --prefix ]; then
    echo "$LANTERNO_QT_PREFIX"
    exit 0
fi
if lanterno_windows_qt_complete; then
    echo "Qt for Windows is complete in $LANTERNO_QT_PREFIX: nothing to do."
    exit 0
fi
cannot() { # cannot TEXT...: this machine cannot make the Qt; not a failure of the project
    echo "NOT POSSIBLE HERE: $*" >&2
    exit 77
}

# The host Qt provides moc, rcc and uic (QT_HOST_PATH); dpkg-dev unpacks the source package.
needed=(cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils
        g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
lanterno_install_packages "${needed[@]}" ||
    cannot "the packages ${needed[*]} could not all be installed."
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case $host_version in
    "$LANTERNO_QT_VERSION"*) ;;
    *) cannot "the host Qt is $host_version; this script builds $LANTERNO_QT_VERSION." ;;
esac

work=$LANTERNO_CACHE/work-$LANTERNO_QT_KEY
downloads=$LANTERNO_CACHE/downloads
mkdir -p "$work" "$downloads"

# Debian's source package, through apt with a private copy of this machine's sources turned
# into deb-src entries and a private lists folder; the system's apt set-up stays as it is.
apt_dir=$LANTERNO_CACHE/apt
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
             -o APT::Sandbox::User="$(id -un)")
apt_lists() { # the private lists, read once
    [ -d "$apt_dir/lists/partial" ] && return 0
    mkdir -p "$apt_dir/sources" "$apt_dir/cache/archives/partial"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources/$(basename "$f")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources/sources.list"
    fi
    echo "--- Reading the source package lists (private lists in $apt_dir)"
    mkdir -p "$apt_dir/lists/partial"
    apt-get "${apt_options[@]}" update -qq || { rm -rf "$apt_dir/lists"; return 1; }
}
source_version() { # the Debian version of PACKAGE's 6.4.2 source
    apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null |
        sed -n "s/^Version: \($LANTERNO_QT_VERSION[^ ]*\)/\1/p" | sort -V | tail -1
}
unpacked() { # unpacked PACKAGE: the folder apt-get source made, if any
    find "$downloads" -maxdepth 1 -type d -name "$1-$LANTERNO_QT_VERSION*" | head -1
}

base_src=$(unpacked qt6-base)
if [ -z "$base_src" ] || [ ! -f "$base_src/.cmake.conf" ]; then
    echo "--- qtbase: Debian's source package qt6-base"
    apt_lists || cannot "the apt source lists (deb-src of this machine's sources) could not be read."
    version=$(source_version qt6-base)
    [ -n "$version" ] || cannot "the apt sources serve no qt6-base $LANTERNO_QT_VERSION source package."
    (cd "$downloads" && apt-get "${apt_options[@]}" source -qq "qt6-base=$version") ||
        cannot "the source package qt6-base=$version could not be downloaded."
    base_src=$(unpacked qt6-base)
    [ -n "$base_src" ] && [ -f "$base_src/.cmake.conf" ] ||
        cannot "the source package qt6-base=$version did not unpack to a Qt source tree."
fi

prefix=$LANTERNO_QT_PREFIX
mkdir -p "$prefix/share/lanterno"
# Qt's qt.toolchain.cmake keeps this file's absolute path: a copy in the prefix outlives the checkout.
cp "$LANTERNO_QT_TOOLCHAIN" "$prefix/share/lanterno/"
toolchain=$prefix/share/lanterno/$(basename "$LANTERNO_QT_TOOLCHAIN")
host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
started=$SECONDS

# ccache finds Qt's objects again only when it overlooks the precompiled headers' defines and
# the headers' times, which Qt's build touches; paths relative to the source keep a second
# cache folder's hits.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR=$LANTERNO_CACHE CCACHE_NOHASHDIR=1
echo "--- qtbase: configure ($base_src)"
cmake -S "$base_src" -B "$work/qtbase-build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${host[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    "${LANTERNO_QT_OPTIONS[@]}" >"$work/qtbase-configure.log" ||
    { tail -30 "$work/qtbase-configure.log" >&2; exit 1; }
echo "--- qtbase: build (about 1100 steps; [done/all] shows how far it is)"
cmake --build "$work/qtbase-build" --parallel "$(nproc)" || exit 1
cmake --install "$work/qtbase-build" >/dev/null || exit 1

echo "$LANTERNO_QT_KEY" >"$prefix/$LANTERNO_QT_MARKER"
# The build tree (about 1 GB) is not needed again; the downloaded source stays for a rebuild.
rm -rf "$work"
echo "Qt for Windows is complete in $prefix ($(du -sh "$prefix" | cut -f1)," \
    "$(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)."
