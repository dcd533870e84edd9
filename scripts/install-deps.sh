#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# Quick when everything is already there: it asks dpkg first and apt only for what is missing.
set -euo pipefail

packages=(
    build-essential cmake make
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-liberation     # Liberation Sans stands in for Arial, with its metrics
)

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
