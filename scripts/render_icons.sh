#!/usr/bin/env bash
# Renders packaging/icons/zorvane.svg into the PNG sizes that are installed and built into the
# programs (packaging/icons/zorvane-SIZE.png). Run it after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh
for size in 48 128 256; do
    rsvg-convert --width "$size" --height "$size" packaging/icons/zorvane.svg \
        --output "packaging/icons/zorvane-$size.png"
done
echo "rendered packaging/icons/zorvane-{48,128,256}.png"
