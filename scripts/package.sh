#!/usr/bin/env bash
# Builds the Debian package with debhelper (dpkg-buildpackage -b: the distribution's hardening
# flags, stripping and a -dbgsym package), installs it, runs the installed programs (the
# simulator and the command-line program talk to each other), checks the desktop entry, the AppStream metadata
# and the man pages with the distribution's own tools, runs lintian, and removes the package
# again. Needs root or sudo; refuses to start where lanterno is already installed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lanterno_install_packages
lanterno_install_packages "${PACKAGE_CHECK_PACKAGES[@]}"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if dpkg-query -W -f='${Status}' lanterno 2>/dev/null | grep -q 'install ok installed'; then
    echo "lanterno is installed already; remove it first (apt-get purge lanterno)." >&2
    exit 1
fi

# The package is built as Debian builds its own (debian/: dh with its CMake build system, the
# distribution's hardening flags, stripping, compressed man pages), from a copy of the checkout
# in a folder of its own: dpkg-buildpackage writes the package beside the source tree.
package_build=$BUILD-package
src=$package_build/lanterno
rm -rf "$package_build"
mkdir -p "$src"
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$src"
export CCACHE_BASEDIR=$src CCACHE_NOHASHDIR=1 CMAKE_CXX_COMPILER_LAUNCHER=ccache
(cd "$src" && dpkg-buildpackage -b -us -uc) >"$package_build/build.log" 2>&1 ||
    { tail -n 40 "$package_build/build.log"; echo "dpkg-buildpackage failed" >&2; exit 1; }
# lintian cannot see the fortify flag where the compiler proved every call safe: check it here.
if grep '"command"' "$src"/obj-*/compile_commands.json | grep -v -q -- '-D_FORTIFY_SOURCE=2'; then
    echo "a source of the package was compiled without _FORTIFY_SOURCE" >&2
    exit 1
fi
version=$(dpkg-parsechangelog -l "$ROOT/debian/changelog" -S Version)
project_version=$(sed -n 's/^project(Lanterno VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
[ "$version" = "$project_version" ] ||
    { echo "debian/changelog is at $version, the project at $project_version" >&2; exit 1; }
deb=$(echo "$package_build"/lanterno_"$version"_*.deb)
[ -f "$deb" ] || { echo "dpkg-buildpackage made no package lanterno_${version}_*.deb" >&2; exit 1; }
ls "$package_build"/lanterno-dbgsym_"$version"_*.*deb >/dev/null ||
    { echo "no -dbgsym package beside $deb" >&2; exit 1; }
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --field "$deb" Depends

scratch=$(mktemp -d)
sim_pid=
installed=
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    if [ -n "$installed" ]; then
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq lanterno >/dev/null ||
            echo "Could not remove the package lanterno again." >&2
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null
installed=1

expect() { # expect WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3" >&2
        exit 1
    fi
    echo "ok: $1"
}
expect "lanterno-cli --version" "lanterno-cli $version" "$(/usr/bin/lanterno-cli --version)"
expect "lanterno-sim --version" "lanterno-sim $version" "$(/usr/bin/lanterno-sim --version)"
expect "lanterno --version" "lanterno $version" \
    "$(QT_QPA_PLATFORM=offscreen /usr/bin/lanterno --version)"

# The installed simulator on a pseudo-terminal, found and read by the installed CLI with a
# settings folder of its own.
link=$scratch/orbilite
/usr/bin/lanterno-sim --link "$link" >"$scratch/sim.out" &
sim_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/sim.out" ] && break
    sleep 0.1
done
[ -L "$link" ] || { echo "lanterno-sim did not start" >&2; exit 1; }
export HOME=$scratch XDG_CONFIG_HOME=$scratch
expect "lanterno-cli find" "V1234 : $link" \
    "$(/usr/bin/lanterno-cli --no-system-ports --add-port "$link" find)"
/usr/bin/lanterno-cli --port "$link" instrument-read
kill "$sim_pid"
wait "$sim_pid" || true
sim_pid=

expect "the changelog's newest entry" "lanterno ($version)" \
    "$(zcat /usr/share/doc/lanterno/changelog.gz | head -1 | cut -d' ' -f1,2)"
grep -q 'usermod -aG dialout' /usr/share/doc/lanterno/README.Debian ||
    { echo "README.Debian gives no dialout advice" >&2; exit 1; }
echo "ok: README.Debian with the dialout advice"
expect "bash completion lists the commands" "$(/usr/bin/lanterno-cli --help |
    sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' | tr '\n' ' ')help " \
    "$(bash -c 'source /usr/share/bash-completion/completions/lanterno-cli
        COMP_WORDS=(lanterno-cli ""); COMP_CWORD=1; _lanterno_cli; printf "%s " "${COMPREPLY[@]}"')"
desktop-file-validate /usr/share/applications/org.lanterno.lanterno.desktop
echo "ok: desktop-file-validate"
metainfo=/usr/share/metainfo/org.lanterno.lanterno.metainfo.xml
appstreamcli validate --pedantic --no-net "$metainfo"
for field in '<project_license>MIT</project_license>' '<url type="homepage">' \
    '<url type="bugtracker">' '<screenshot type="default">'; do
    grep -qF "$field" "$metainfo" || { echo "the metadata lacks $field" >&2; exit 1; }
done
echo "ok: the metadata states the licence, the homepage, the bug tracker and a screenshot"
copyright=/usr/share/doc/lanterno/copyright
grep -q '^License: Expat$' "$copyright" && grep -q '^Upstream-Contact: https://' "$copyright" ||
    { echo "the copyright file states no licence or contact" >&2; exit 1; }
cmp <(sed -n '/^Permission/,$p' "$ROOT/LICENSE") \
    <(sed -n '/^License: Expat$/,$p' "$copyright" | sed -n '/Permission/,$p' | sed 's/^ //; s/^\.$//') ||
    { echo "the copyright file's licence text is not LICENSE's" >&2; exit 1; }
echo "ok: copyright file under the MIT (Expat) licence, as LICENSE"
if dpkg-deb --field "$deb" Maintainer | grep -q '\.example>'; then
    echo "the maintainer address is a placeholder" >&2
    exit 1
fi
for page in lanterno lanterno-cli lanterno-sim; do
    warnings=$(zcat "/usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 \
        man --warnings -l - 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "man page $page: $warnings" >&2; exit 1; }
    echo "ok: man page $page"
done
# Every command and option the programs' help names has its place in their man page.
man_names() { zcat "/usr/share/man/man1/$1.1.gz" | sed 's/\\-/-/g'; }
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
check_names() { # check_names PAGE NAME...
    local page=$1 text
    shift
    text=$(man_names "$page")
    for name in "$@"; do
        grep -qF -- "$name" <<<"$text" || { echo "man page $page lacks $name" >&2; exit 1; }
    done
    echo "ok: man page $page names every command and option"
}
mapfile -t names < <(/usr/bin/lanterno-cli --help | sed -n '/^Commands:/,/^$/p' |
    awk 'NR > 1 && NF { print $1 }')
for command in "${names[@]}"; do
    mapfile -t -O "${#names[@]}" names < <(/usr/bin/lanterno-cli help "$command" | options)
done
check_names lanterno-cli "${names[@]}"
mapfile -t names < <(/usr/bin/lanterno-sim --help | options)
check_names lanterno-sim "${names[@]}"
mapfile -t names < <(QT_QPA_PLATFORM=offscreen /usr/bin/lanterno --help 2>/dev/null | options)
check_names lanterno "${names[@]}"

lintian --fail-on error,warning -i -I --pedantic "$deb" | tee "$scratch/lintian.txt"
if grep -q 'hardening' "$scratch/lintian.txt"; then
    echo "lintian finds binaries built without the distribution's hardening flags" >&2
    exit 1
fi
echo "ok: lintian, with no hardening tag"
