#!/usr/bin/env bash
# The Windows part of CI. Always: the Windows-only sources built with mingw-w64 and run under
# Wine, the window program's icon and version resource, and the NSIS installer with stand-ins
# (tests/wine/run.sh). Then Qt for Windows, made by scripts/windows-qt.sh when this machine has
# none yet (about 14 minutes on 2 cores), and the programs built
# against it and run under Wine (tests/wine/qt-run.sh). Exit status 77 (not run) only when this
# machine cannot make that Qt (a package or the source package cannot be had here, named).
source "$(dirname "${BASH_SOURCE[0]}")/windows-qt-env.sh"
lanterno_install_packages "${WINDOWS_CHECK_PACKAGES[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
bash "$ROOT/tests/wine/run.sh" "$work/stand-ins" || status=1
qt_status=0
if ! lanterno_windows_qt_complete; then
    echo "--- Qt for Windows is not in $LANTERNO_QT_PREFIX yet: making it (scripts/windows-qt.sh)"
    bash "$ROOT/scripts/windows-qt.sh" || qt_status=$?
fi
if [ "$qt_status" -eq 0 ]; then
    lanterno_install_packages
    bash "$ROOT/tests/wine/qt-run.sh" "$work/qt" || status=1
elif [ "$qt_status" -eq 77 ]; then
    echo "NOT RUN: the Windows programs built against Qt for Windows, their tests under Wine and"
    echo "the installer with the real Qt: this machine cannot make Qt for Windows (said above)."
    echo "This part is not counted as passed."
    [ "$status" -ne 0 ] || status=77
else
    echo "FAIL: Qt for Windows could not be built (scripts/windows-qt.sh, status $qt_status)."
    status=1
fi
exit "$status"
