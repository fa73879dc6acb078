#!/usr/bin/env bash
# Reads the Windows serial-port map under Wine: builds the reader with mingw-w64 and checks it
# against entries written into a fresh Wine registry.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lanterno_install_packages g++-mingw-w64-x86-64-posix wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$ROOT/tests/wine/run.sh" "$work"
