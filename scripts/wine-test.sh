#!/usr/bin/env bash
# The Windows part of CI: the Windows-only sources built with mingw-w64 and run under Wine, the
# window program's icon and version resource, and the NSIS installer (tests/wine/run.sh).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lanterno_install_packages "${WINDOWS_CHECK_PACKAGES[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$ROOT/tests/wine/run.sh" "$work"
