#!/usr/bin/env bash
# The release .deb: named and versioned the Debian way, unpacked into a scratch root it installs
# the program, its manual page, its copyright file, its desktop entry, icons and metadata (which
# name the licence), and the installed program starts in an X server of its own and shows its
# window, whose class is the one its desktop entry names.
#   installed_package.sh DIST_DIR VERSION APP_ID
set -euo pipefail
deb="$1/houses_$2_amd64.deb"
version="$2"
app_id="$3"
scratch=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

[ -f "$deb" ] || { echo "no $deb"; exit 1; }
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
# Qt's Wayland platform plugin, without which the program would run through XWayland.
dpkg-deb --field "$deb" Recommends | grep -qw qt6-wayland || { echo "the package does not recommend qt6-wayland"; exit 1; }
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || { echo "the package's version is not $version"; exit 1; }
dpkg -x "$deb" "$scratch/root"

root="$scratch/root/usr"
for file in bin/houses share/man/man1/houses.1.gz share/doc/houses/copyright \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$app_id.svg \
            share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$app_id.png; do
    [ -e "$root/$file" ] || { echo "the package lacks /usr/$file"; exit 1; }
done
desktop-file-validate "$root/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$app_id.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$app_id.metainfo.xml" ||
    { echo "the metadata lists no release $version"; exit 1; }
grep -q "<project_license>MIT</project_license>" "$root/share/metainfo/$app_id.metainfo.xml" ||
    { echo "the metadata names no licence MIT"; exit 1; }
# The dock matches a window to the entry whose StartupWMClass is the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/share/applications/$app_id.desktop")
[ "$wm_class" = "$app_id" ] || { echo "the desktop entry's StartupWMClass is \"$wm_class\", not $app_id"; exit 1; }

# The installed program starts and shows its window.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
read -r _ xvfb_pid <&3
read -r -t 10 display <&3
export DISPLAY=":$display"
env -u QT_QPA_PLATFORM "$root/bin/houses" &
program_pid=$!
for _ in $(seq 100); do
    if window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) && [ -n "$window" ]; then
        echo "the installed program shows its window on $DISPLAY"
        # WM_CLASS(STRING) = "houses", "org.domy.houses": the instance, then the class.
        class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
        [ "$class" = "$wm_class" ] || { echo "the window's class is \"$class\", not \"$wm_class\""; exit 1; }
        exit 0
    fi
    kill -0 "$program_pid" 2>/dev/null || { echo "the installed program ended"; exit 1; }
    sleep 0.1
done
echo "the installed program showed no window"
exit 1
