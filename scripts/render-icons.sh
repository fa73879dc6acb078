#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG. Run it after changing the SVG and
# commit the PNGs and the Windows icon made from them, so the build needs no SVG renderer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
lanterno_install_packages librsvg2-bin
icons=$ROOT/packaging/icons
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$icons/org.lanterno.lanterno.svg" \
        -o "$icons/${size}x${size}/org.lanterno.lanterno.png"
done
lanterno_install_packages icoutils
bash "$ROOT/scripts/windows-icon.sh"
