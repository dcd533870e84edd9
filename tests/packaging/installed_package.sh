#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root, checks what it installs, and starts the
# installed program in an X server of its own until its window shows.
#   installed_package.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

cpack -G DEB -B "$scratch/package" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$scratch"/package/*.deb)
dpkg-deb --field "$deb" Package Depends
dpkg -x "$deb" "$scratch/root"

root="$scratch/root/usr"
app_id=org.domy.houses
for file in bin/houses share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$app_id.svg \
            share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$app_id.png; do
    [ -e "$root/$file" ] || { echo "the package lacks /usr/$file"; exit 1; }
done
desktop-file-validate "$root/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml"

# The installed program starts and shows its window.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
read -r _ xvfb_pid <&3
read -r -t 10 display <&3
export DISPLAY=":$display"
env -u QT_QPA_PLATFORM "$root/bin/houses" &
program_pid=$!
for _ in $(seq 100); do
    if xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1; then
        echo "the installed program shows its window on $DISPLAY"
        exit 0
    fi
    kill -0 "$program_pid" 2>/dev/null || { echo "the installed program ended"; exit 1; }
    sleep 0.1
done
echo "the installed program showed no window"
exit 1
