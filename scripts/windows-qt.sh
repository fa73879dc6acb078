#!/usr/bin/env bash
# Qt for 64-bit Windows (qtbase and qtserialport 6.4.2, the host Qt's version), cross-built with
# Debian's mingw-w64 (posix threads) from Debian's own sources, once per machine, into a cache
# outside the checkout. Does nothing when that cache is complete.
#
# Usage: scripts/windows-qt.sh [QTSERIALPORT_SOURCE]
#   QTSERIALPORT_SOURCE: qtserialport 6.4.2's source as a folder or an archive (.tar.*, .zip);
#   only needed when Debian's qt6-serialport source package cannot be downloaded, and only
#   until the cache is complete. Also read from LANTERNO_QTSERIALPORT_SOURCE.
# The Qt goes to LANTERNO_WINDOWS_QT when set, otherwise to
#   ~/.cache/lanterno/qt-6.4.2-mingw64-posix-<options>/ (printed by --prefix).
# Two cores take about 33 minutes for qtbase alone (see README, "Building on Windows").
source "$(dirname "${BASH_SOURCE[0]}")/windows-qt-env.sh"

if [ "${1:-}" = --prefix ]; then
    echo "$LANTERNO_QT_PREFIX"
    exit 0
fi
if lanterno_windows_qt_complete; then
    echo "Qt for Windows is complete in $LANTERNO_QT_PREFIX: nothing to do."
    exit 0
fi

# The host Qt provides moc, rcc and uic (QT_HOST_PATH); dpkg-dev unpacks the source packages.
lanterno_install_packages cmake ninja-build qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils \
    unzip g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case $host_version in
    "$LANTERNO_QT_VERSION"*) ;;
    *) echo "The host Qt is $host_version; this script builds $LANTERNO_QT_VERSION." >&2; exit 1 ;;
esac

work=$LANTERNO_CACHE/work-$LANTERNO_QT_KEY
downloads=$LANTERNO_CACHE/downloads
mkdir -p "$work" "$downloads"

# Debian's source packages, through apt with a private copy of this machine's sources turned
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
apt_source() { # apt_source PACKAGE: its 6.4.2 source unpacked under $downloads
    apt_lists || return 1
    local version
    version=$(source_version "$1")
    [ -n "$version" ] || { echo "No $1 $LANTERNO_QT_VERSION source in the apt sources." >&2; return 1; }
    (cd "$downloads" && apt-get "${apt_options[@]}" source -qq "$1=$version")
}
unpacked() { # unpacked PACKAGE: the folder apt-get source made, if any
    find "$downloads" -maxdepth 1 -type d -name "$1-$LANTERNO_QT_VERSION*" | head -1
}
source_version() { # the Debian version of PACKAGE's 6.4.2 source
    apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null |
        sed -n "s/^Version: \($LANTERNO_QT_VERSION[^ ]*\)/\1/p" | sort -V | tail -1
}

# qtserialport first: when it has to come from the caller, say so before the long build.
serial_src=$work/qtserialport-$LANTERNO_QT_VERSION
given=${1:-${LANTERNO_QTSERIALPORT_SOURCE:-}}
how_to_get_qtserialport() {
    cat >&2 <<EOF
qtserialport $LANTERNO_QT_VERSION's source is needed, as a folder or an archive:
  scripts/windows-qt.sh QTSERIALPORT_SOURCE
Debian's qt6-serialport source package could not be downloaded here. Qt's own repository has
the same source under the tag v$LANTERNO_QT_VERSION, e.g.:
  git clone --depth 1 --branch v$LANTERNO_QT_VERSION https://code.qt.io/qt/qtserialport.git /tmp/qtserialport
  git -C A_CLONE_OF_QTSERIALPORT archive v$LANTERNO_QT_VERSION | gzip >/tmp/qtserialport-$LANTERNO_QT_VERSION.tar.gz
Keep it outside the checkout; once the cache is complete it is not needed again.
EOF
}
is_qtserialport() { # is_qtserialport DIR: qtserialport of the right version
    grep -qs "QT_REPO_MODULE_VERSION \"$LANTERNO_QT_VERSION\"" "$1/.cmake.conf" &&
        [ -f "$1/src/serialport/qserialport.h" ]
}
if ! is_qtserialport "$serial_src"; then
    rm -rf "$serial_src"
    if [ -n "$given" ]; then
        echo "--- qtserialport from $given"
        unpack=$work/qtserialport-unpack
        rm -rf "$unpack" && mkdir -p "$unpack"
        if [ -d "$given" ]; then
            cp -a "$given/." "$unpack/"
        else
            case $given in
                *.zip) unzip -q "$given" -d "$unpack" ;;
                *) tar -xf "$given" -C "$unpack" ;;
            esac
        fi
        # The archive may hold the tree at its top or in one folder.
        top=$unpack
        [ -f "$top/.cmake.conf" ] || top=$(dirname "$(find "$unpack" -maxdepth 2 -name .cmake.conf | head -1)")
        is_qtserialport "$top" ||
            { echo "$given is not qtserialport $LANTERNO_QT_VERSION's source." >&2; exit 1; }
        mv "$top" "$serial_src"
        rm -rf "$unpack"
    else
        echo "--- qtserialport: Debian's source package qt6-serialport"
        [ -n "$(unpacked qt6-serialport)" ] || apt_source qt6-serialport || true
        found=$(unpacked qt6-serialport)
        if [ -z "$found" ] || ! is_qtserialport "$found"; then
            how_to_get_qtserialport
            exit 1
        fi
        cp -a "$found" "$serial_src"
    fi
fi

# qtbase: Debian's qt6-base source package.
base_src=$(unpacked qt6-base)
if [ -z "$base_src" ] || [ ! -f "$base_src/.cmake.conf" ]; then
    echo "--- qtbase: Debian's source package qt6-base"
    apt_source qt6-base
    base_src=$(unpacked qt6-base)
fi

prefix=$LANTERNO_QT_PREFIX
mkdir -p "$prefix/share/lanterno"
# Qt's qt.toolchain.cmake keeps this file's absolute path: a copy in the prefix outlives the checkout.
cp "$LANTERNO_QT_TOOLCHAIN" "$prefix/share/lanterno/"
toolchain=$prefix/share/lanterno/$(basename "$LANTERNO_QT_TOOLCHAIN")
host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
started=$SECONDS

if [ ! -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] || [ ! -f "$work/qtbase.installed" ]; then
    echo "--- qtbase: configure ($base_src)"
    cmake -S "$base_src" -B "$work/qtbase-build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${host[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${LANTERNO_QT_OPTIONS[@]}" >"$work/qtbase-configure.log" ||
        { tail -30 "$work/qtbase-configure.log" >&2; exit 1; }
    echo "--- qtbase: build (about 1100 steps; [done/all] shows how far it is)"
    cmake --build "$work/qtbase-build" --parallel "$(nproc)"
    cmake --install "$work/qtbase-build" >/dev/null
    touch "$work/qtbase.installed"
    echo "--- qtbase: done in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
fi

echo "--- qtserialport: configure, build, install"
cmake -S "$serial_src" -B "$work/qtserialport-build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" "${host[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >"$work/qtserialport-configure.log" ||
    { tail -30 "$work/qtserialport-configure.log" >&2; exit 1; }
cmake --build "$work/qtserialport-build" --parallel "$(nproc)"
cmake --install "$work/qtserialport-build" >/dev/null

echo "$LANTERNO_QT_KEY" >"$prefix/$LANTERNO_QT_MARKER"
# The build trees (about 1 GB) are not needed again; the downloaded sources stay for a rebuild.
rm -rf "$work"
echo "Qt for Windows is complete in $prefix ($(du -sh "$prefix" | cut -f1)," \
    "$(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)."
