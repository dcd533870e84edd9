#!/usr/bin/env bash
# The source tarball, unpacked where no git repository is, carries the licence and the Debian
# packaging, builds the program with the README's command (make run, less the start), and the
# program it builds is there to start.
#   source_tarball.sh DIST_DIR VERSION
set -euo pipefail
tarball="$1/houses-$2.tar.gz"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

[ -f "$tarball" ] || { echo "no $tarball"; exit 1; }
tar -xzf "$tarball" -C "$scratch"
source="$scratch/houses-$2"
[ -f "$source/README.md" ] || { echo "the tarball has no folder houses-$2 with the sources"; exit 1; }
[ ! -e "$source/build" ] || { echo "the tarball carries a build folder"; exit 1; }
for file in LICENSE debian/changelog debian/control debian/copyright debian/rules; do
    [ -f "$source/$file" ] || { echo "the tarball carries no $file"; exit 1; }
done
make -C "$source" build
[ -x "$source/build/release/src/houses" ] || { echo "no program was built"; exit 1; }
echo "the source tarball builds the program"
