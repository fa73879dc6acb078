# The Windows programs under Wine against the simulated box (the Linux lanterno-sim on a
# pseudo-terminal) over a COM port: Wine's COM5 is the simulator's link, COM6 a simulator that
# hangs up after its first answer. The serial backend's suite; lanterno-cli.exe's ports, find,
# device commands, records and a save cut short; the window finding the box, reading and
# saving a band; a port held by another program; the same commands over tcp:// through
# ser2net. Every check that needs the box's answer is run again against a box that never
# answers, and must fail there.
# Sourced by qt-run.sh, which sets WORK, WINE, WINESERVER, build, stage, step and failed.

lanterno_install_test_packages
lanterno_build lanterno-sim >/dev/null
SIM=$BUILD/sim/lanterno-sim
PASSWORD=wine-secret
cli() { timeout 90 "$WINE" "$stage/bin/lanterno-cli.exe" "$@" 2>&1 | tr -d '\r'; }
indent() { sed 's/^/     /'; }

# The box on $WORK/orbilite, its state saved to $WORK/box.json when it is stopped; restarted on
# the same link, so the COM port mapped to the link reaches the new one.
start_box() { # start_box [SIMULATOR OPTIONS...]
    stop_box
    "$SIM" --link "$WORK/orbilite" --state "$WORK/box.json" --verbose "$@" \
        >"$WORK/sim.out" 2>"$WORK/sim.log" &
    SIM_PID=$!
    for _ in $(seq 50); do
        [ -s "$WORK/sim.out" ] && return 0
        sleep 0.1
    done
    echo "FAIL the simulator did not start"
    return 1
}
stop_box() { # the state is saved as the simulator ends
    [ -n "${SIM_PID:-}" ] || return 0
    kill "$SIM_PID" 2>/dev/null || true
    wait "$SIM_PID" 2>/dev/null || true
    SIM_PID=
}
state() { # state KEY: the saved box's value of KEY, as JSON
    /usr/bin/python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' \
        "$WORK/box.json" "$1"
}
record() { # record FILE KEY
    /usr/bin/python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))[sys.argv[2]]))' \
        "$1" "$2"
}

rm -f "$WORK/box.json"
start_box
"$SIM" --link "$WORK/hangup" --hang-up-after 1 >"$WORK/hangup.out" 2>&1 &
HANGUP_PID=$!
sleep 0.5

# Wine 8 maps COM ports from HKLM\Software\Wine\Ports when its wineserver starts: it makes the
# dosdevices links and the serial map's entries from there, and follows a link when it opens
# the port.
ports_key='HKLM\Software\Wine\Ports'
"$WINE" reg add "$ports_key" /v COM5 /d "$WORK/orbilite" /f >/dev/null
"$WINE" reg add "$ports_key" /v COM6 /d "$WORK/hangup" /f >/dev/null
"$WINESERVER" -k 2>/dev/null || true
sleep 2
# Wine's server takes a port's pseudo-terminal as its terminal and dumps its objects when the
# simulator closes it: its output goes to a log.
"$WINESERVER" -p >"$WORK/wineserver.log" 2>&1 || true
# Wine's services start with the first program and keep its output open: not one whose output
# is read to its end below.
"$WINE" wineboot >/dev/null 2>&1 </dev/null

port_list() {
    local out
    out=$(cli ports)
    echo "$out" | indent
    if echo "$out" | grep -q '^COM5\b'; then
        echo "ok   ports lists COM5 from Wine's serial map"
    else
        echo "FAIL ports does not list COM5"
        return 1
    fi
}
step "ports: Wine's serial map" port_list

backend_suite() {
    LANTERNO_TEST_COM=COM5 LANTERNO_TEST_COM_HANGUP=COM6 \
        WINEPATH="$(windows_path "$LANTERNO_QT_PREFIX/bin");$(windows_path "$stage/bin")" \
        ctest --test-dir "$build" -L '^com$' --output-on-failure --timeout 120
}
step "the serial backend's suite over COM5 and COM6" backend_suite
kill "$HANGUP_PID" 2>/dev/null || true

# The checks that need the box's answers; each is run here, and again below against a box
# that never answers, where it must fail.
find_over_com() {
    local start=$SECONDS out
    out=$(cli find)
    echo "$out" | indent
    echo "$out" | grep -q '^V1234 : COM 5$' ||
        { echo "FAIL find over COM5 did not find the box ($((SECONDS - start)) s)"; return 1; }
    echo "ok   find over COM5 found the box in $((SECONDS - start)) s"
}
advanced_read() {
    local out
    out=$(LANTERNO_ADVANCED_PASSWORD=$PASSWORD cli --port COM5 advanced-read)
    echo "$out" | indent
    echo "$out" | grep -q '^Identity: *V1234abc$' || { echo "FAIL advanced-read"; return 1; }
    echo "ok   advanced-read over COM5"
}
instrument_save() {
    local out
    out=$(cli --port COM5 instrument-save --type KRA --instrument-serial 0042 --source sample \
        --display-update 20) || { echo "$out" | indent; echo "FAIL instrument-save"; return 1; }
    echo "$out" | indent
    out=$(cli --port COM5 instrument-read)
    echo "$out" | grep -q '^Poll string: *!T004210178$' ||
        { echo "$out" | indent; echo "FAIL instrument-read after the save"; return 1; }
    echo "ok   instrument-save over COM5, read back"
}
trigger_save() {
    local out
    out=$(cli --port COM5 trigger-save --channel 2 --amber 15.5 --red 50) ||
        { echo "$out" | indent; echo "FAIL trigger-save"; return 1; }
    echo "$out" | indent
    out=$(cli --port COM5 trigger-read)
    echo "$out" | grep -q '^Amber: *15.5 ug/m^3' && echo "$out" | grep -q '^Red: *50 ug/m^3' ||
        { echo "$out" | indent; echo "FAIL trigger-read after the save"; return 1; }
    echo "ok   trigger-save over COM5, read back"
}
backup_and_restore() {
    local out file=$WORK/as-left.json
    rm -f "$file"
    out=$(LANTERNO_ADVANCED_PASSWORD=$PASSWORD cli --port COM5 backup "$(windows_path "$file")")
    echo "$out" | indent
    [ -s "$file" ] || { echo "FAIL backup wrote no record"; return 1; }
    # Change the box, then put the record back.
    cli --port COM5 trigger-save --channel 1 --amber 10 --red 20 >/dev/null ||
        { echo "FAIL the trigger-save before the restore"; return 1; }
    out=$(LANTERNO_ADVANCED_PASSWORD=$PASSWORD cli --port COM5 restore --yes "$(windows_path "$file")")
    echo "$out" | indent
    out=$(LANTERNO_ADVANCED_PASSWORD=$PASSWORD cli --port COM5 diff "$(windows_path "$file")") ||
        { echo "$out" | indent; echo "FAIL diff after the restore"; return 1; }
    echo "ok   backup, restore and diff over COM5"
}
held_port() {
    # Another program holds COM5: the backend suite's holder, a Windows program of its own.
    local holder=$WORK/holder out
    mkfifo "$holder.in"
    LANTERNO_TEST_HOLD_PORT=COM5 \
        WINEPATH="$(windows_path "$LANTERNO_QT_PREFIX/bin");$(windows_path "$stage/bin")" \
        "$WINE" "$build/test_winserial.exe" <"$holder.in" >"$holder.out" 2>&1 &
    local holder_pid=$!
    exec 9>"$holder.in"
    for _ in $(seq 100); do
        grep -q held "$holder.out" 2>/dev/null && break
        sleep 0.2
    done
    out=$(cli find)
    exec 9>&-
    wait "$holder_pid" 2>/dev/null || true
    rm -f "$holder.in"
    echo "$out" | indent
    echo "$out" | grep -q '^busy : COM 5$' && echo "$out" | grep -q '^COM 5: in use by another program' ||
        { echo "FAIL COM5 held by another program is not listed as busy with the reason"; return 1; }
    echo "ok   COM5 held by another program: busy, and why"
}

# The window: Find clicked, the box chosen, the instrument band read, the instrument's serial
# typed again, the instant reading chosen and saved, with the mouse at the window's fixed
# places and the keyboard.
window_title() { xdotool getwindowname "$1" 2>/dev/null; }
idle() { # idle WINDOW: the title bar names no step under way (at most how the last ended)
    local title
    title=$(window_title "$1")
    [ "$title" = "Lanterno $version" ] || [[ $title == "Lanterno $version - Saved "* ]]
}
wait_idle() { # wait_idle WINDOW: until the title bar names no step under way
    for _ in $(seq 150); do
        idle "$1" && return 0
        sleep 0.2
    done
    return 1
}
click() { # click WINDOW X Y: at client coordinates
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}
press() { # press WINDOW X Y: clicks a button that starts an operation, waits for its end
    click "$@"
    for _ in $(seq 30); do # the title bar names the operation once it runs
        idle "$1" || break
        sleep 0.1
    done
    wait_idle "$1"
}
window_saves() {
    local log=$WORK/window.log win=
    version=$(sed -n 's/^project(Lanterno VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
    local frames=$WORK/window-frames.log
    rm -f "$frames"
    timeout 120 "$WINE" "$stage/bin/lanterno.exe" --log "$(windows_path "$frames")" >"$log" 2>&1 &
    local window_pid=$!
    for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --name "^Lanterno $version\$" 2>/dev/null | head -1)
        [ -n "$win" ] && break
        sleep 0.2
    done
    local status=0
    if [ -z "$win" ]; then
        echo "FAIL the window did not open"
        status=1
    else
        sleep 1
        press "$win" 73 24 # Find Orbilite
        import -window root "$WORK/window-found.png"
        # The list's rows: COM1, COM5, COM6 (20 pixels each from y 10).
        click "$win" 237 40
        press "$win" 426 127 # instrument Read
        click "$win" 81 143 # instrument serial
        xdotool key ctrl+a && xdotool type 0042
        click "$win" 125 143 # Instant (from display)
        press "$win" 426 162 # instrument Save
        import -window root "$WORK/window-saved.png"
        [[ $(window_title "$win") == *" - Saved the instrument polling details at "* ]] ||
            { echo "FAIL the title bar does not tell the Save: $(window_title "$win")"; status=1; }
        local boxes
        boxes=$(xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l)
        [ "$boxes" -le 1 ] || { echo "FAIL the window shows a message box (see window-saved.png)"; status=1; }
    fi
    kill "$window_pid" 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
    [ "$status" -eq 0 ] || return 1
    # What the window heard: the box's identity in Find, the poll string in Read.
    grep -q 'COM5 <- :?####QV1234abc' "$frames" && grep -q 'COM5 <- :V1234yI!T0042' "$frames" ||
        { echo "FAIL the window's log has no answer of the box to Find and Read (window-frames.log)"; return 1; }
    out=$(cli --port COM5 instrument-read)
    echo "$out" | indent
    echo "$out" | grep -q '^Poll string: *!T004210170$' ||
        { echo "FAIL the box does not hold what the window saved (window-saved.png)"; return 1; }
    echo "ok   the window on COM5: Find, the instrument band read and saved, the box holds it"
}
# The box gone in the middle of a trigger save: the simulator killed once it took the second
# script slot.
cut_short() {
    local out status=0
    : >"$WORK/sim.log"
    (for _ in $(seq 1500); do
        grep -q '<- !V1234A2' "$WORK/sim.log" && { kill -KILL "$SIM_PID"; break; }
        sleep 0.02
    done) &
    local killer=$!
    out=$(cli --port COM5 trigger-save --channel 1 --amber 10 --red 20) || status=$?
    wait "$killer" 2>/dev/null || true
    echo "$out" | indent
    echo "$out" | grep -q '^Port not accessible' &&
        echo "$out" | grep -q '^Written: .*script slot 2\.$' &&
        echo "$out" | grep -q '^Not written: script slot 3' ||
        { echo "FAIL the save cut short is not told as on Linux"; return 1; }
    echo "ok   the box killed during a trigger save: port error, written and not written"
}

# The advanced commands ask for this password; set-password names where it went.
set_password() {
    local out
    out=$(printf '%s\n%s\n' "$PASSWORD" "$PASSWORD" | cli set-password)
    echo "$out" | indent
    if echo "$out" | grep -q 'stored in HKEY_CURRENT_USER\\Software\\Lanterno\\Lanterno\.$'; then
        echo "ok   set-password names HKEY_CURRENT_USER\\Software\\Lanterno\\Lanterno"
    else
        echo "FAIL set-password names another place"
        return 1
    fi
}
step "set-password under Wine" set_password

COM_CHECKS=(find_over_com advanced_read instrument_save trigger_save backup_and_restore
            window_saves)
for check in "${COM_CHECKS[@]}"; do
    step "lanterno over COM5: $check" "$check"
done
holds_what_was_said() {
    stop_box
    local scripts
    scripts=$(state Scripts)
    [ "$(state PollString)" = '"!T004210170"' ] &&
        [ "$scripts" = "$(record "$WORK/as-left.json" scripts)" ] ||
        { echo "FAIL the simulator's saved state: $(state PollString), $scripts"; return 1; }
    echo "ok   the simulator's saved state holds the window's poll string and the restored scripts"
}
step "the box's saved state after the commands over COM5" holds_what_was_said
start_box
step "lanterno over COM5: held by another program" held_port
step "lanterno over COM5: the box killed during a trigger save" cut_short

# A box that never answers: every check above that needs an answer must fail.
start_box --silent
silent_box() {
    local passed=()
    for check in "${COM_CHECKS[@]}"; do
        "$check" >"$WORK/silent-$check.log" 2>&1 && passed+=("$check")
    done
    [ ${#passed[@]} -eq 0 ] ||
        { echo "FAIL these checks pass with a box that never answers: ${passed[*]}"; return 1; }
    echo "ok   each of ${COM_CHECKS[*]} fails with a box that never answers"
}
step "the COM5 checks against a silent box" silent_box
stop_box
"$WINE" reg delete "$ports_key" /v COM5 /f >/dev/null
"$WINE" reg delete "$ports_key" /v COM6 /f >/dev/null

# The same box behind ser2net, reached as tcp://.
start_box
pty=$(head -1 "$WORK/sim.out")
tcp_port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'connection: &orbilite\n  accepter: tcp,127.0.0.1,%s\n  connector: serialdev,%s,9600n81,local\n' \
    "$tcp_port" "$pty" >"$WORK/ser2net.yaml"
ser2net -n -u -P "$WORK/ser2net.pid" -c "$WORK/ser2net.yaml" >"$WORK/ser2net.log" 2>&1 &
SER2NET_PID=$!
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$tcp_port") 2>/dev/null && break
    sleep 0.1
done
remote=tcp://127.0.0.1:$tcp_port
over_tcp() {
    local out
    out=$(cli --no-system-ports --add-port "$remote" find)
    echo "$out" | indent
    echo "$out" | grep -q "^V[0-9]\{4\} : $remote" || { echo "FAIL find over $remote"; return 1; }
    out=$(cli --port "$remote" instrument-read)
    echo "$out" | indent
    echo "$out" | grep -q '^Poll string: *!' || { echo "FAIL instrument-read over $remote"; return 1; }
    echo "ok   find and instrument-read over $remote"
}
step "lanterno-cli over tcp:// through ser2net" over_tcp
kill "$SER2NET_PID" 2>/dev/null || true
stop_box
