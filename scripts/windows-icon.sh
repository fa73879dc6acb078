#!/usr/bin/env bash
# Packs the committed PNG sizes of the application icon into the Windows icon (.ico), with
# icotool (Debian package icoutils); the largest size stays PNG inside it, as Windows allows.
# Usage: scripts/windows-icon.sh [OUTPUT] (default packaging/windows/lanterno.ico)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
icons=$ROOT/packaging/icons
out=${1:-$ROOT/packaging/windows/lanterno.ico}
sizes=()
for size in 16 24 32 48 64 128; do
    sizes+=("$icons/${size}x${size}/org.lanterno.lanterno.png")
done
icotool -c -o "$out" "${sizes[@]}" --raw="$icons/256x256/org.lanterno.lanterno.png"
