#!/usr/bin/env bash
# Runs a command as a screen reader's session would have it, with nothing of the caller's
# desktop: an X server of its own, a D-Bus session bus of its own (which starts the accessibility
# bus and its registry when first asked) and a runtime folder of its own, where the
# accessibility bus puts its socket. A developer's desktop has its own session and accessibility
# buses: their addresses are dropped, so that neither the command nor the program it starts
# reaches them.
#   own_session.sh COMMAND [ARGUMENT...]
set -euo pipefail
scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
read -r _ xvfb_pid <&3
read -r -t 10 display <&3 || { echo "own_session.sh: the X server did not start"; exit 1; }
chmod 700 "$scratch"
env -u AT_SPI_BUS_ADDRESS -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u NO_AT_BRIDGE \
    -u QT_QPA_PLATFORM -u QT_ACCESSIBILITY -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
    DISPLAY=":$display" XDG_RUNTIME_DIR="$scratch" HOME="$scratch" \
    dbus-run-session -- "$@"
