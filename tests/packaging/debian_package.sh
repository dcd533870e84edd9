#!/usr/bin/env bash
# The Debian packages of make dist, checked as Debian checks them: lintian, at its most pedantic,
# finds no error and no warning in the source package, the .deb or its debug symbols' package;
# blhc finds every compile and link of their build with all of Debian's hardening flags, and
# hardening-check finds their effect in the program (FORTIFY aside, which shows only in calls that
# need a check as they run: the program has none, see hardening.sh; nor control-flow protection,
# which no Debian 12 program can have); the program has no RUNPATH or RPATH at all; its
# dependencies are computed (the C library among them); its copyright file carries the licence's
# text as LICENSE has it; the debug symbols' package holds the symbols of the program's very build.
#   debian_package.sh DIST_DIR VERSION LICENSE BUILD_LOG
set -euo pipefail
export LC_ALL=C
dist="$1"
version="$2"
license="$3"
build_log="${4:-}"
deb="$dist/houses_${version}_amd64.deb"
dbgsym="$dist/houses-dbgsym_${version}_amd64.deb"
dsc="$dist/houses_$version.dsc"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

[ -n "$build_log" ] || { echo "no build log of the packages given (HOUSES_DEB_BUILD_LOG)"; exit 1; }
for file in "$deb" "$dbgsym" "$dsc" "$build_log"; do [ -f "$file" ] || { echo "no $file"; exit 1; }; done
# Errors (E:) and warnings (W:) fail; the informational, pedantic and experimental tags are shown.
lintian -EvIL +pedantic --color never "$dsc" "$deb" "$dbgsym" | tee "$scratch/lintian.log"
if grep -E '^[EW]: ' "$scratch/lintian.log"; then
    echo "lintian reports the errors or warnings above"; exit 1
fi

dpkg-deb --field "$deb" Depends | grep -qw libc6 || { echo "the package does not depend on libc6"; exit 1; }
dpkg -x "$deb" "$scratch/root"
dpkg -x "$dbgsym" "$scratch/root"
program="$scratch/root/usr/bin/houses"
blhc --debian --all "$build_log" || { echo "blhc: the build above missed hardening flags ($build_log)"; exit 1; }
hardening-check --nocfprotection --nofortify "$program"
if readelf -d "$program" | grep -E '\((RUNPATH|RPATH)\)'; then
    echo "the packaged program has a RUNPATH or RPATH"; exit 1
fi

# The licence paragraph of the copyright file, unfolded, is LICENSE from its permission on.
copyright="$scratch/root/usr/share/doc/houses/copyright"
awk '/^License: Expat$/ { on = 1; next } on && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next } { on = 0 }' \
    "$copyright" > "$scratch/expat"
sed -n '/^Permission/,$p' "$license" > "$scratch/license"
diff -u "$scratch/license" "$scratch/expat" || { echo "the copyright file's Expat text is not LICENSE's"; exit 1; }
grep -qF "$(sed -n 's/^Copyright (c) //p' "$license")" "$copyright" ||
    { echo "the copyright file does not name LICENSE's copyright holders"; exit 1; }

# The build id the program carries names its symbols' file in the debug package.
build_id=$(readelf -n "$program" | sed -n 's/.*Build ID: \([0-9a-f]*\)/\1/p')
[ -n "$build_id" ] || { echo "the program carries no build id"; exit 1; }
symbols="$scratch/root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
[ -f "$symbols" ] || { echo "the debug package holds no /usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"; exit 1; }
readelf -S "$symbols" 2>/dev/null | grep -q '\.debug_info' || { echo "the symbols' file has no .debug_info"; exit 1; }
readelf -S "$program" | grep -q '\.debug_info' && { echo "the packaged program is not stripped"; exit 1; }
echo "lintian: no error or warning; the program is hardened, stripped, without RUNPATH; its symbols are in the -dbgsym package"
