#!/usr/bin/env bash
# Renders the icon's PNG sizes and the Windows .ico from houses.svg, and the web app's maskable
# icon from houses-maskable.svg, which places houses.svg (needs librsvg2-bin and icoutils). In the
# .ico the sizes up to 128 are plain 32-bit bitmaps, which Windows shows without decoding, and only
# 256 is PNG, as Windows expects. 512 is the web app's alone.
# The results are kept in the repository; run this only after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
sizes=(512 256 128 64 48 32 16)
for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" houses.svg -o "houses-$size.png"
done
rsvg-convert -w 512 -h 512 houses-maskable.svg -o houses-maskable-512.png
icotool -c -o houses.ico -r houses-256.png houses-128.png houses-64.png houses-48.png houses-32.png houses-16.png
