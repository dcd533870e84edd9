#!/usr/bin/env bash
# The Windows resource script compiles, and carries the six 32-bit icon images and the manifest.
#   windows_resources.sh SCRIPT     (the script as the build writes it, the manifest beside it)
set -euo pipefail
script="$1"
manifest="$(dirname "$script")/houses.manifest"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

x86_64-w64-mingw32-windres --preprocessor=cpp "$script" -O coff -o "$out/houses.res"
x86_64-w64-mingw32-windres --preprocessor=cpp "$script" -O rc -o "$out/decompiled.rc"

images=$(grep -c 'RT_ICON \*/' "$out/decompiled.rc")
[ "$images" -eq 6 ] || { echo "expected 6 icon images, found $images"; exit 1; }
grep -q 'RT_MANIFEST' "$out/decompiled.rc" || { echo "no manifest resource"; exit 1; }

# Each image of the .ico: its size and 32 bits per pixel; a plain bitmap up to 128, which Windows
# shows without decoding (a bitmap's header begins with its length, 40), PNG at 256.
ico=$(sed -n 's/^1 ICON "\(.*\)"$/\1/p' "$script")
word() { od -An -tu2 -j "$1" -N2 "$ico" | tr -d ' '; }
byte() { od -An -tu1 -j "$1" -N1 "$ico" | tr -d ' '; }
dword() { od -An -tu4 -j "$1" -N4 "$ico" | tr -d ' '; }
[ "$(word 4)" -eq 6 ] || { echo "the icon holds $(word 4) images, not 6"; exit 1; }
expected=(256 128 64 48 32 16)
for i in 0 1 2 3 4 5; do
    entry=$((6 + 16 * i))
    width=$(byte "$entry"); [ "$width" -eq 0 ] && width=256
    bits=$(word $((entry + 6)))
    [ "$width" -eq "${expected[$i]}" ] || { echo "image $i is $width pixels, not ${expected[$i]}"; exit 1; }
    [ "$bits" -eq 32 ] || { echo "image $i has $bits bits per pixel"; exit 1; }
    start=$(dword $((entry + 12)))
    if [ "$width" -eq 256 ]; then
        [ "$(od -An -c -j $((start + 1)) -N3 "$ico" | tr -d ' ')" = PNG ] || { echo "image $i is not PNG"; exit 1; }
    else
        [ "$(dword "$start")" -eq 40 ] || { echo "image $i is not a plain bitmap"; exit 1; }
    fi
done

# The manifest asks for what the program needs.
for needed in 'Microsoft.Windows.Common-Controls" version="6.0.0.0"' 'level="asInvoker"' \
              e2011457-1546-43c5-a5fe-008deee3d3f0 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "$needed" "$manifest" || { echo "the manifest lacks $needed"; exit 1; }
done
echo "windows resources: 6 icon images of 32 bits, manifest present"
