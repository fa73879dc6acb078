#!/usr/bin/env bash
# Installs what is missing and builds. With a display, opens the window on a simulated
# Orbilite (lanterno --demo). Without one, starts a simulated Orbilite on a pseudo-terminal,
# asks it with plain bash who it is (the wildcard identity query that Find sends to every
# port), then walks through a technician's job on it with lanterno-cli.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
# Only what the three programs need, and only the three programs.
lanterno_install_packages "${PACKAGES[@]}"
lanterno_build lanterno lanterno-cli lanterno-sim

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Opening the window on a simulated Orbilite: click \"Find Orbilite\", then the entry"
    echo "\"V1234 : demo-orbilite\". The password below opens Advanced Setup for this run only."
    exec "$BUILD/src/app/lanterno" --demo --no-system-ports
fi

WORK=$(mktemp -d)
LINK=$WORK/orbilite
SIM_PID=

stop_simulator() {
    if [ -n "$SIM_PID" ]; then
        kill -TERM "$SIM_PID" 2>/dev/null || true
        wait "$SIM_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap stop_simulator EXIT

# The simulator prints its device as its first line.
coproc SIM { exec "$BUILD/sim/lanterno-sim" --link "$LINK" --state "$WORK/state.json"; }
SIM_PID=$SIM_PID
if ! IFS= read -r -t 10 DEVICE <&"${SIM[0]}"; then
    echo "lanterno-sim did not start" >&2
    exit 1
fi
echo "A simulated Orbilite listens on $DEVICE (symbolic link $LINK)."

QUERY=$'!?####Q1C\r'
exec 3<>"$LINK"
stty -F "$LINK" raw -echo 9600
printf '%s' "$QUERY" >&3
echo "Sent the identity query to the wildcard address: !?####Q1C followed by CR"
# The answer ends in CR, not in a newline: read until the time-out keeps what arrived.
# (A read with -d or -N would switch the terminal's CR translation back on.)
IFS= read -r -t 2 ANSWER <&3 || true
exec 3>&-
if [[ "$ANSWER" != *$'\r' ]]; then
    echo "No complete answer within 2 seconds: '$ANSWER'" >&2
    exit 1
fi
ANSWER=${ANSWER%$'\r'}

echo "Answer: $ANSWER followed by CR"
IDENTITY=${ANSWER:7:8}
echo "The box is Orbilite ${IDENTITY:0:5} (type ${IDENTITY:0:1}, serial ${IDENTITY:1:4}," \
    "suffix ${IDENTITY:5:3})."

CLI=("$BUILD/src/cli/lanterno-cli" --no-system-ports --add-port "$LINK")
step() {
    echo
    echo "\$ lanterno-cli $*"
    "${CLI[@]}" "$@"
}
step find
step --port "$LINK" instrument-read
step --port "$LINK" trigger-save --channel 2 --amber 15 --red 50
step --port "$LINK" trigger-read

echo
echo "No display here, so the walk-through ran in the terminal. To try the window, run on a"
echo "desktop: bash scripts/demo.sh (or $BUILD/src/app/lanterno --demo --no-system-ports)."
