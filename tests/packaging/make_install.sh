#!/usr/bin/env bash
# make install puts the program, its manual page, desktop entry, icons and metadata in
# DESTDIR/PREFIX and nothing elsewhere; make uninstall with another PREFIX or DESTDIR refuses and
# removes nothing; with the same ones it removes every file that install wrote and nothing else.
#   make_install.sh SOURCE_DIR BUILD_DIR APP_ID     (a build that has made the program)
set -euo pipefail
export LC_ALL=C
source_dir="$1"
build_dir=$(realpath "$2")
app_id="$3"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Everything in one scratch tree, PREFIX too, so that a fault writes nothing outside it. A space in
# each, for the quoting in the Makefile's recipes.
tree="$scratch/tree"
destdir="$tree/stage root"
prefix="$tree/opt/houses test"
into="$destdir$prefix"

# -o build: this build is made already; the Makefile's build step would reconfigure it as a
# release build without tests. Neither the caller's make options nor its jobserver apply here.
unset MAKEFLAGS MFLAGS MAKELEVEL
run_make() {
    make --no-print-directory -C "$source_dir" -o build RELEASE_DIR="$build_dir" DESTDIR="$destdir" "$@" \
        > "$scratch/make.log" 2>&1
}
files() { (cd "$tree" && find . ! -type d | sort); }
relative() { printf './%s\n' "${1#"$tree"/}"; }

# Another program's files beside ours, and ours outside DESTDIR/PREFIX, which uninstall must leave.
others=("$into/bin/other" "$into/share/applications/other.desktop" "$destdir/usr/bin/houses" "$prefix/bin/houses")
for file in "${others[@]}"; do
    mkdir -p "$(dirname "$file")" && echo other > "$file"
done
before=$(files)

run_make install PREFIX="$prefix" || { cat "$scratch/make.log"; exit 1; }
ours=(bin/houses share/man/man1/houses.1 "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
      "share/icons/hicolor/scalable/apps/$app_id.svg")
for size in 16 32 48 64 128 256; do ours+=("share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
added=$(comm -13 <(echo "$before") <(files))
expected=$(for file in "${ours[@]}"; do relative "$into/$file"; done | sort)
[ "$added" = "$expected" ] || { echo "make install wrote:"; echo "$added"; echo "instead of:"; echo "$expected"; exit 1; }
[ -x "$into/bin/houses" ] || { echo "the installed program is not executable"; exit 1; }
for file in "${others[@]}"; do
    [ "$(cat "$file")" = other ] || { echo "make install changed $(relative "$file")"; exit 1; }
done

for elsewhere in "PREFIX=$tree/opt/elsewhere" "DESTDIR="; do
    if run_make uninstall PREFIX="$prefix" "$elsewhere"; then
        echo "make uninstall with $elsewhere went ahead"; exit 1
    fi
    [ "$(files)" = "$(printf '%s\n' "$before" "$added" | sort)" ] ||
        { echo "make uninstall with $elsewhere removed files"; exit 1; }
done

run_make uninstall PREFIX="$prefix" || { cat "$scratch/make.log"; exit 1; }
left=$(files)
[ "$left" = "$before" ] || { echo "after make uninstall:"; echo "$left"; echo "instead of:"; echo "$before"; exit 1; }
echo "make install wrote ${#ours[@]} files in DESTDIR/PREFIX; make uninstall removed them and only them"
