#!/usr/bin/env bash
# The reduced edition's Windows Installer package, from a Windows build that
# tools/windows.sh made:
#     bash tools/windows-msi.sh BUILD OUT.msi [VERSION]
# (VERSION, by default the project's, only for the test of an upgrade.)
# The files are the ones the zip holds (BUILD's install tree, staged in
# BUILD/msi-stage); wixl-heat lists them and wixl (Debian's wixl package)
# makes the package from them and packaging/windows/perciva.wxs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/windows-msi.sh BUILD OUT.msi}
out=${2:?usage: tools/windows-msi.sh BUILD OUT.msi}
version=${3:-$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")}
stage=$build/msi-stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
# Every file, with a component of its own in INSTALLDIR's tree (wixl
# derives each component's GUID from its place, so that an upgrade finds it).
find "$stage" -type f | LC_ALL=C sort |
  wixl-heat --prefix "$stage/" --directory-ref INSTALLDIR --component-group Bundle \
    --var var.SourceDir --win64 >"$build/bundle.wxs"
# (wixl takes the platform from -a and says that it ignores Package/@Platform;
# it finds the files only by a relative path.)
wixl -a x64 -D SourceDir="$(realpath --relative-to=. "$stage")" -D Win64=yes -D Version="$version" -o "$out" \
  packaging/windows/perciva.wxs "$build/bundle.wxs" 2> >(grep -v "no property named 'Platform'" >&2)
