#!/usr/bin/env bash
# Installs the Debian packages that building and running (run) or testing (test) need,
# when any is missing. Quick when everything is there: it asks dpkg first, apt only for the rest.
#   scripts/install-deps.sh run|test
set -euo pipefail

packages=(
    build-essential cmake make
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-liberation     # Liberation Sans stands in for Arial, with its metrics
)
if [ "${1:-run}" = test ]; then
    packages+=(
        xvfb xdotool imagemagick              # the program in a real X server, driven from outside
        desktop-file-utils appstream          # validating the desktop entry and AppStream metadata
        binutils-mingw-w64-x86-64             # compiling the Windows resource script
        clang-14 libfuzzer-14-dev libclang-rt-14-dev   # fuzzing the text-to-integer conversion
        libbenchmark-dev                      # drawing benchmarks
    )
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
