#!/usr/bin/env bash
# The Windows part of CI. Always: the Windows-only sources built with mingw-w64 and run under
# Wine, the window program's icon and version resource, and the NSIS installer with stand-ins
# (tests/wine/run.sh). With the Qt for Windows that scripts/windows-qt.sh makes: the programs
# built against it and run under Wine, and the installer with the real Qt (tests/wine/qt-run.sh).
# Without that Qt the second half does not run, says so, and the exit status is 77 (not run),
# never 0.
source "$(dirname "${BASH_SOURCE[0]}")/windows-qt-env.sh"
lanterno_install_packages "${WINDOWS_CHECK_PACKAGES[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
bash "$ROOT/tests/wine/run.sh" "$work/stand-ins" || status=1
if lanterno_windows_qt_complete; then
    lanterno_install_packages
    bash "$ROOT/tests/wine/qt-run.sh" "$work/qt" || status=1
else
    echo "NOT RUN: the Windows programs built against Qt for Windows, their tests under Wine and"
    echo "the installer with the real Qt, because there is no Qt for Windows in"
    echo "$LANTERNO_QT_PREFIX. Make it once with scripts/windows-qt.sh (see README, \"Building on"
    echo "Windows\"). This part is not counted as passed."
    [ "$status" -ne 0 ] || status=77
fi
exit "$status"
