# The NSIS installer made by CPack from the Windows build, with Qt's libraries and plug-ins:
# installed silently under Wine, its programs started from the install folder (the window on
# the virtual X server, lanterno-cli's sheet), every installed library and plug-in loaded by them, and uninstalled
# leaving nothing behind.
# Sourced by qt-run.sh, which sets WORK, WINE, WINESERVER, build, step, picture and failed.

version=$(sed -n 's/^project(Lanterno VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
installed=$WINEPREFIX/drive_c/Lanterno
make_installer() {
    (cd "$build" && cpack -G NSIS >/dev/null) || return 1
    setup=$build/lanterno-$version-win64.exe
    [ -f "$setup" ] || { echo "FAIL cpack made no $setup"; return 1; }
    echo "ok   cpack made $(basename "$setup") ($(du -h "$setup" | cut -f1))"
}
step "installer made by CPack" make_installer

install_and_run() {
    "$WINE" "$setup" /S '/D=C:\Lanterno'
    [ -f "$installed/bin/lanterno.exe" ] || { echo "FAIL nothing installed"; return 1; }
    echo "ok   installed silently into C:\\Lanterno:"
    (cd "$installed" && find . -type f | sort | sed 's/^\.\//     /')
    local loads=$WORK/loaddll.log out
    : >"$loads"
    out=$(WINEDEBUG=+loaddll "$WINE" 'C:\Lanterno\bin\lanterno-cli.exe' --version 2>>"$loads")
    echo "$out" | tr -d '\r' | grep -qx "lanterno-cli $version" ||
        { echo "FAIL lanterno-cli --version said: $out"; return 1; }
    out=$(WINEDEBUG=+loaddll "$WINE" 'C:\Lanterno\bin\lanterno.exe' --version 2>>"$loads")
    echo "$out" | tr -d '\r' | grep -qx "lanterno $version" ||
        { echo "FAIL lanterno --version said: $out"; return 1; }
    echo "ok   both installed programs answer --version with $version"
    # The sheet draws with QtGui on the native platform, without a window.
    out=$(WINEDEBUG=+loaddll "$WINE" 'C:\Lanterno\bin\lanterno-cli.exe' sheet \
        "$(windows_path "$ROOT/docs/sample-record.json")" --out 'C:\sheet.pdf' 2>>"$loads")
    pdftotext "$WINEPREFIX/drive_c/sheet.pdf" - 2>/dev/null | grep -q 'V1234abc' &&
        pdftotext -layout "$WINEPREFIX/drive_c/sheet.pdf" - | grep -q '15.5 ug/m^3' ||
        { echo "FAIL the installed lanterno-cli sheet made no readable sheet: $out"; return 1; }
    echo "ok   the installed lanterno-cli makes the sheet from docs/sample-record.json"
    WINEDEBUG=+loaddll picture 'C:\Lanterno\bin\lanterno.exe' "$WORK/installed.png" 2>>"$loads" ||
        { echo "FAIL the installed window did not start"; return 1; }
    /usr/bin/python3 "$HERE/compare_pictures.py" "$ROOT/docs/window.png" "$WORK/installed.png" >/dev/null ||
        { echo "FAIL the installed window looks other than docs/window.png"; return 1; }
    echo "ok   the installed window starts on the virtual display and looks as on Linux"
    # Everything installed is needed: each library and plug-in was loaded from the install folder.
    local unused=() dll
    sed 's/\\\\/\//g' "$loads" >"$loads.paths" # Wine's trace doubles the backslashes
    while IFS= read -r dll; do
        grep -qiF "C:/Lanterno/$dll\"" "$loads.paths" || unused+=("$dll")
    done < <(cd "$installed" && find . -name '*.dll' | sed 's/^\.\///' | sort)
    if [ ${#unused[@]} -gt 0 ]; then
        echo "FAIL installed but never loaded: ${unused[*]}"
        return 1
    fi
    echo "ok   every installed library and plug-in is loaded by the programs"
}
step "installed with the real Qt and started" install_and_run

uninstall() {
    # Without _?= the uninstaller runs as a copy of itself elsewhere, so that it can remove its
    # own folder too; it has finished when that folder is gone.
    "$WINE" 'C:\Lanterno\Uninstall.exe' /S
    for _ in $(seq 120); do
        [ -e "$installed" ] || break
        sleep 0.5
    done
    sleep 1
    local left=()
    [ ! -e "$installed" ] || left+=("C:\\Lanterno: $(cd "$installed" && find . | tr '\n' ' ')")
    find "$WINEPREFIX/drive_c" -ipath '*start menu*' -iname '*lanterno*' | grep -q . &&
        left+=("a Start menu entry")
    "$WINE" reg query 'HKLM\Software\Lanterno' >/dev/null 2>&1 && left+=('HKLM\Software\Lanterno')
    "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lanterno' \
        >/dev/null 2>&1 && left+=("the uninstall entry")
    if [ ${#left[@]} -gt 0 ]; then
        echo "FAIL the uninstaller left: ${left[*]}"
        return 1
    fi
    echo "ok   uninstalled: no install folder, Start menu entry or registry key left"
}
step "uninstalled leaving nothing behind" uninstall
