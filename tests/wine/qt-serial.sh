# lanterno-cli.exe under Wine against the simulated box (the Linux lanterno-sim on a
# pseudo-terminal): the port list read from Wine's serial map, Find over a Wine COM port mapped
# to the pseudo-terminal, and the device commands over tcp:// through ser2net.
# Sourced by qt-run.sh, which sets WORK, WINE, WINESERVER, stage, step and failed.

lanterno_install_test_packages
lanterno_build lanterno-sim >/dev/null
cli() { timeout 60 "$WINE" "$stage/bin/lanterno-cli.exe" "$@" 2>&1 | tr -d '\r'; }

"$BUILD/sim/lanterno-sim" --link "$WORK/orbilite" >"$WORK/sim.out" 2>"$WORK/sim.err" &
SIM_PID=$!
for _ in $(seq 50); do
    [ -s "$WORK/sim.out" ] && break
    sleep 0.1
done
pty=$(head -1 "$WORK/sim.out")

# Wine 8 maps COM ports from HKLM\Software\Wine\Ports when its wineserver starts: it makes the
# dosdevices/com5 link and the serial map's entry from there (a link made by hand is not listed).
ports_key='HKLM\Software\Wine\Ports'
"$WINE" reg add "$ports_key" /v COM5 /d "$pty" /f >/dev/null
"$WINESERVER" -k 2>/dev/null || true
sleep 2
"$WINESERVER" -p || true
# Wine's services start with the first program and keep its output open: not one whose output
# is read to its end below.
"$WINE" wineboot >/dev/null 2>&1 </dev/null
port_list() {
    local out
    out=$(cli ports)
    echo "$out" | sed 's/^/     /'
    if echo "$out" | grep -q '^COM5\b'; then
        echo "ok   ports lists COM5 from Wine's serial map"
    else
        echo "FAIL ports does not list COM5"
        return 1
    fi
}
step "ports: Wine's serial map" port_list

# Wine does not wake the wait for serial events that QSerialPort uses on Windows when the line is
# a pseudo-terminal, so nothing is received there; Find must still end within its waits.
find_over_com() {
    local start=$SECONDS out
    out=$(cli find)
    local took=$((SECONDS - start))
    echo "$out" | sed 's/^/     /'
    if [ "$took" -gt 20 ]; then
        echo "FAIL find over COM5 took $took s"
        return 1
    fi
    if echo "$out" | grep -q '^V[0-9]\{4\} : COM 5'; then
        echo "ok   find over COM5 found the simulated box in $took s"
    else
        echo "ok   find over COM5 ended in $took s without an answer (Wine's serial" \
            "emulation delivers nothing from a pseudo-terminal)"
    fi
}
step "find over a Wine COM port (COM5 = the simulator's pseudo-terminal)" find_over_com
"$WINE" reg delete "$ports_key" /v COM5 /f >/dev/null

# The same box behind ser2net, reached as tcp://.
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
    echo "$out" | sed 's/^/     /'
    echo "$out" | grep -q "^V[0-9]\{4\} : $remote" || { echo "FAIL find over $remote"; return 1; }
    out=$(cli --port "$remote" instrument-read)
    echo "$out" | sed 's/^/     /'
    echo "$out" | grep -q '^Poll string: *!' || { echo "FAIL instrument-read over $remote"; return 1; }
    echo "ok   find and instrument-read over $remote"
}
step "lanterno-cli over tcp:// through ser2net" over_tcp
kill "$SER2NET_PID" 2>/dev/null || true

# The password setting goes to the registry, named as Windows names it.
set_password() {
    local out
    out=$(printf 'wine-secret\nwine-secret\n' | cli set-password)
    echo "$out" | sed 's/^/     /'
    if echo "$out" | grep -q 'stored in HKEY_CURRENT_USER\\Software\\Lanterno\\Lanterno\.$'; then
        echo "ok   set-password names HKEY_CURRENT_USER\\Software\\Lanterno\\Lanterno"
    else
        echo "FAIL set-password names another place"
        return 1
    fi
}
step "set-password under Wine" set_password
