#!/usr/bin/env bash
# Renders the icon's PNG sizes and the Windows .ico from houses.svg (needs librsvg2-bin).
# The results are kept in the repository; run this only after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
sizes=(256 128 64 48 32 16)
for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" houses.svg -o "houses-$size.png"
done
python3 make-ico.py houses.ico $(printf 'houses-%s.png ' "${sizes[@]}")
