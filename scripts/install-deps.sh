#!/usr/bin/env bash
# Installs the Debian packages that building and running (run), cross-building for Windows
# (windows), building the web program (web), testing it (web-test), running the Linux unit tests
# (check), checking the C++ sources' formatting (format), making the release artifacts (dist) or
# testing all (test) need, when any is missing. Quick when everything is there: it asks dpkg
# first, apt only for the rest.
#   scripts/install-deps.sh run|windows|web|web-test|check|format|dist|test
set -euo pipefail

mode=${1:-run}
packages=(build-essential cmake make rapidjson-dev)
linux=(
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-base-private-dev libxcb1-dev # a screen's scale set by the program; the frame asked of the window manager
    fonts-liberation     # Liberation Sans stands in for Arial, with its metrics
    qt6-wayland          # Qt's Wayland platform plugin: a Wayland desktop's own windows, not XWayland's
    qt6-translations-l10n # Qt's own texts (a field's context menu) in Slovak
)
windows=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64)
web=(emscripten)
# The .deb, built the Debian way from the source tarball (debian/), and the tarball from git.
dist=(debhelper dpkg-dev git)
web_test=(
    doctest-dev
    chromium chromium-driver python3-selenium # each test in a page of headless Chromium
    fonts-liberation                          # the labels' Arial, with its metrics
)
# axe-core, which checks the page, comes from the npm registry: Debian's npm, unless an npm is
# there already (a Node.js from elsewhere carries its own, which Debian's npm cannot stand beside).
command -v npm >/dev/null || web_test+=(npm)
case "$mode" in
run) packages+=("${linux[@]}") ;;
windows) packages+=("${windows[@]}") ;;
web) packages+=("${web[@]}") ;;
web-test) packages+=("${web[@]}" "${web_test[@]}") ;;
check)
    packages+=(
        "${linux[@]}" doctest-dev ninja-build
        qt6-websockets-dev libx11-dev # the test tree's configuration finds the end-to-end test's libraries
    )
    ;;
format) packages=(clang-format-14) ;; # scripts/check-format.sh alone: no compiler
dist) packages+=("${linux[@]}" "${windows[@]}" "${dist[@]}") ;;
test)
    packages+=(
        "${linux[@]}" "${windows[@]}" "${web[@]}" "${web_test[@]}" "${dist[@]}"
        doctest-dev                           # the unit tests, on every build
        clang-14 libclang-rt-14-dev           # the sanitizer build, with Clang's sanitizers
        libfuzzer-14-dev                      # fuzzing the text-to-integer conversion
        wine wine64                           # the Windows build's tests
        xvfb xauth                            # X servers of the tests' own (xvfb-run needs xauth)
        firefox-esr qt6-websockets-dev        # the web build in Firefox, driven over WebDriver BiDi
        webkit2gtk-driver                     # and in WebKitGTK (its MiniBrowser and WebKitWebDriver)
        xdotool libx11-dev                    # the programs driven, and their pictures read from the X server
        openbox                               # a window manager with panels around the program
        x11-utils                             # xprop: a window's class, as the X server holds it
        weston                                # a Wayland compositor for the Linux program, inside Xvfb
        desktop-file-utils appstream          # validating the desktop entry and AppStream metadata
        git unzip icoutils                    # the release artifacts: made, unpacked, read (wrestool)
        yamllint                              # the hosted CI workflow's syntax
        libbenchmark-dev                      # drawing benchmarks
        firefox-esr webkit2gtk-driver         # the web benchmarks' other two engines,
        python3-websocket gdb                 # Firefox driven over WebDriver BiDi; a crashed WebKit's stack
        lintian devscripts blhc               # the .deb checked as Debian does: lintian, hardening-check, its build log
        dbus at-spi2-core python3-pyatspi     # the programs as a screen reader sees them, over AT-SPI,
        orca                                  # and as Orca speaks them
    )
    ;;
*) echo "usage: $0 run|windows|web|web-test|check|format|dist|test" >&2; exit 2 ;;
esac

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
