#!/usr/bin/env bash
# Runs a Windows executable under Wine and passes its exit code on:
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix lies in the build tree that holds the program (the nearest folder above it
# with a CMakeCache.txt), or in WINEPREFIX when that is set. The first run creates it; runs
# that start at the same time wait for that, so CTest may run tests in parallel.
# WINE_LOGPIXELS=N gives a prefix that is created now a screen of N DPI.
# Runs while one Wine session lasts (until a few seconds after its last program ends) share
# its desktop: on the X display it started with, or on none.
set -euo pipefail

program=$1
shift

build_tree_of() {
    local dir
    dir=$(cd "$(dirname "$1")" && pwd)
    while [ "$dir" != / ]; do
        [ -f "$dir/CMakeCache.txt" ] && { echo "$dir"; return; }
        dir=$(dirname "$dir")
    done
    pwd
}

export WINEPREFIX=${WINEPREFIX:-$(build_tree_of "$program")/wine-prefix}
# No offers to download Mono or Gecko; no menu entries or file associations on the Linux desktop.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEDEBUG=${WINEDEBUG:--all}

if [ ! -f "$WINEPREFIX/.complete" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/.complete" ]; then
        rm -rf "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
        # Without an X display (DISPLAY unset), windows still exist, on Wine's null driver.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11,null /f >/dev/null 2>&1
        # A screen resolution other than 96 DPI when WINE_LOGPIXELS asks for one (192: a 200 % scale).
        if [ -n "${WINE_LOGPIXELS:-}" ]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$WINE_LOGPIXELS" /f >/dev/null 2>&1
        fi
        wineserver --wait
        touch "$WINEPREFIX/.complete"
    fi
    flock --unlock 9
    exec 9>&-
fi

# The session's own processes (wineserver, services, the desktop) outlive the program and keep
# whatever output it had open: a pipe of CTest's would stay open until they end. The program
# writes to files instead, which are passed on once it has ended.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
wine "$program" "$@" >"$output" 2>"$errors" </dev/null || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"
