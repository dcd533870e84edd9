#!/usr/bin/env bash
# The project's version, as CMake read it from debian/changelog, is the version dpkg reads there,
# with no Debian revision: the packages, the tarball and the metadata all name the one version.
#   debian_version.sh SOURCE_DIR VERSION
set -euo pipefail
changelog="$1/debian/changelog"
version="$2"
debian=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "$debian" = "$version" ] || { echo "debian/changelog says $debian, CMake read $version"; exit 1; }
[ "$(dpkg-parsechangelog -l "$changelog" -S Source)" = houses ] || { echo "debian/changelog is not houses'"; exit 1; }
echo "debian/changelog and CMake agree: version $version"
