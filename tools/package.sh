#!/usr/bin/env bash
# Builds the Debian package perciva_<version>_<arch>.deb in the top folder.
#   bash tools/package.sh          release build of the full edition in build/package
#   bash tools/package.sh BUILD    from BUILD, a configured full-edition build folder
# PERCIVA_PACKAGE_DIR=FOLDER puts the package there instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  bash tools/setup.sh package
  build=build/package
  cmake -S . -B "$build" -G Ninja -DPERCIVA_EDITION=full -DBUILD_TESTING=OFF \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
else
  build=$1
fi
out=${PERCIVA_PACKAGE_DIR:-$PWD}
cmake --build "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
mkdir -p "$out"
for deb in "$work"/*.deb; do
  mv "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
