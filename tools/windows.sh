#!/usr/bin/env bash
# Makes the reduced edition's Windows program on Debian 12 and tests it under
# wine:
#     bash tools/windows.sh [--qt-cache FILE] [--no-test]
# 1. installs, with apt-get, what it needs (tools/setup.sh windows: MinGW-w64,
#    CMake, Ninja, the host's Qt tools, wine, fonts, Xvfb, zip);
# 2. makes Qt 6 for Windows into a cache folder outside the build tree
#    ($PERCIVA_WINDOWS_CACHE, by default ~/.cache/perciva-windows): from
#    Debian's own source package of qt6-base, the version of the host's Qt
#    tools (about 40 minutes on 2 cores), or, with --qt-cache, by unpacking a
#    packed copy of such a folder after checking its checksum (by default the
#    one beside the repository, ../shared/toolchains/, where there is one);
# 3. builds the reduced edition for Windows (Release, a GUI program) in
#    build/windows and lays out perciva-reduced-VERSION-windows-x64.zip and
#    the Windows Installer package perciva-reduced-VERSION-windows-x64.msi
#    (tools/windows-msi.sh) here;
# 4. unless --no-test: unzips the zip into an empty folder of a fresh wine
#    prefix and runs the reduced lesson on it (tests/windows/winelesson.py),
#    once more in another fresh prefix with a French user locale, then
#    installs the package in another fresh prefix as a school does, uses and
#    uninstalls it (tests/windows/winemsi.py), then measures the program's
#    start beside a caption window (bench/wine_start.py; reported only).
# Exit status: 0 done, 1 failed, 77 the wine test was skipped because wine
# cannot run on this machine (the zip is made all the same; the reason is
# printed).
# Runs as root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

qt_cache_file=""
default_qt_cache=../shared/toolchains/qt6.4.2-mingw-w64-x86_64.tar.gz
[ -f "$default_qt_cache" ] && qt_cache_file=$default_qt_cache
run_test=1
while [ $# -gt 0 ]; do
  case "$1" in
    --qt-cache) qt_cache_file=${2:?--qt-cache needs a file}; shift 2 ;;
    --no-test) run_test=0; shift ;;
    *) echo "usage: tools/windows.sh [--qt-cache FILE] [--no-test]" >&2; exit 2 ;;
  esac
done

# The packed Qt for Windows that --qt-cache accepts: Qt 6.4.2 built by
# make_qt below from Debian's 6.4.2+dfsg-10, packed as qt-mingw/.
QT_VERSION=6.4.2
QT_CACHE_SHA256=de0f30fdc800319b59a85eda09df9f6a678d70f8df6cfb2140f45710ccfb7ceb
QT_CACHE_SOURCE_VERSION=6.4.2+dfsg-10

# The time since START (seconds since the epoch), in words.
took() {
  local s=$(( $(date +%s) - $1 ))
  echo "$((s / 60)) min $((s % 60)) s"
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

bash tools/setup.sh windows

# wine and the cache need a home folder, which a bare CI environment may not name.
export HOME=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache=${PERCIVA_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/perciva-windows}
qt=$cache/qt$QT_VERSION-mingw-w64-x86_64/qt-mingw
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
host_cmake=/usr/lib/x86_64-linux-gnu/cmake

# Debian's source packages: a deb-src entry beside the first deb entry of the
# machine's own lists, for its release.
add_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "== adding a deb-src entry for Debian $codename"
  $sudo tee /etc/apt/sources.list.d/perciva-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo apt-get update -qq
}

# Qt for Windows from Debian's source package of qt6-base, the version of the
# host's Qt tools (which do moc, rcc and uic for it): Core, Gui, Widgets, the
# windows platform, the vista style, gif/ico/jpeg; shared, Release.
# Debian's +dfsg source has no wintab.h (tablet events off) nor the
# IAccessible2 headers.
make_qt() {
  local version work start
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  case "$version" in
    "$QT_VERSION"+*) ;;
    *) echo "windows: the host's Qt tools are $version, not $QT_VERSION" >&2; return 1 ;;
  esac
  add_deb_src
  start=$(date +%s)
  work=$(mktemp -d "${TMPDIR:-/tmp}/perciva-qt.XXXXXX")
  # The source and its build (some GB) go whether the build ends or fails.
  trap "rm -rf '$work'" EXIT
  echo "== making Qt $version for Windows from Debian's source package in $work (about 40 minutes on 2 cores)"
  # apt, run as root, fetches as its own user _apt, into a folder that user
  # may write (else it warns and fetches as root): a folder of _apt's in the
  # work folder, which is this script's own and holds nothing private.
  mkdir "$work/source"
  if [ "$(id -u)" -eq 0 ] && getent passwd _apt >/dev/null; then
    chmod 755 "$work"
    chown _apt "$work/source"
  fi
  (cd "$work/source" && apt-get source -qq qt6-base="$version")
  local src
  src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  [ -n "$src" ] || { echo "windows: apt-get source qt6-base left no source folder" >&2; return 1; }
  rm -rf "$qt.new"
  cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_WINDOWS_PREFIX="$qt.new" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    -DCMAKE_INSTALL_PREFIX="$qt.new" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no \
    -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_androiddeployqt=OFF >"$work/configure.log" ||
    { tail -n 30 "$work/configure.log" >&2; return 1; }
  cmake --build "$work/build" --parallel "$(nproc)"
  cmake --install "$work/build" >/dev/null
  echo "$version" >"$qt.new/debian-source-version"
  echo "built from Debian's qt6-base $version" >"$qt.new/perciva-origin"
  rm -rf "$qt" # one that was not complete
  mv "$qt.new" "$qt"
  rm -rf "$work"
  echo "== Qt for Windows made in $(took "$start"): $qt"
}

# Qt for Windows from a packed copy of the folder make_qt makes.
unpack_qt() {
  local sum
  sum=$(sha256sum "$qt_cache_file" | cut -d' ' -f1)
  if [ "$sum" != "$QT_CACHE_SHA256" ]; then
    echo "windows: $qt_cache_file has sha256 $sum, not $QT_CACHE_SHA256: not used" >&2
    return 1
  fi
  echo "== unpacking Qt for Windows from $qt_cache_file (sha256 checked)"
  local start
  start=$(date +%s)
  local dir
  dir=$(dirname "$qt")
  rm -rf "$dir.new"
  mkdir -p "$dir.new"
  tar -xzf "$qt_cache_file" -C "$dir.new"
  [ -f "$dir.new/qt-mingw/lib/cmake/Qt6/Qt6Config.cmake" ] ||
    { echo "windows: $qt_cache_file holds no qt-mingw/ Qt" >&2; return 1; }
  echo "$QT_CACHE_SOURCE_VERSION" >"$dir.new/qt-mingw/debian-source-version"
  echo "unpacked from $qt_cache_file (sha256 $sum)" >"$dir.new/qt-mingw/perciva-origin"
  rm -rf "$dir"
  mv "$dir.new" "$dir"
  echo "== unpacked in $(took "$start")"
}

if [ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] && [ -f "$qt/perciva-origin" ]; then
  echo "== Qt for Windows: $qt ($(cat "$qt/perciva-origin"))"
elif [ -n "$qt_cache_file" ]; then
  unpack_qt
else
  make_qt
fi

echo "== building the reduced edition for Windows (build/windows)"
start=$(date +%s)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/windows -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_WINDOWS_PREFIX="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DPERCIVA_EDITION=reduced -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DPERCIVA_QT_SOURCE_VERSION="$(cat "$qt/debian-source-version")" \
  "${launcher[@]}" >/dev/null
cmake --build build/windows
# The bundle: what packaging/CMakeLists.txt installs for Windows, zipped.
(cd build/windows && cpack -G ZIP >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' build/windows/CMakeCache.txt)
zip=perciva-reduced-$version-windows-x64.zip
cp "build/windows/$zip" "$zip"
echo "== $zip: $(du -k "$zip" | cut -f1) KiB, built and zipped in $(took "$start")"
# The same files as a Windows Installer package, for a school's IT.
msi=perciva-reduced-$version-windows-x64.msi
bash tools/windows-msi.sh build/windows "$msi"
echo "== $msi: $(du -k "$msi" | cut -f1) KiB"

[ "$run_test" -eq 1 ] || exit 0
echo "== the reduced lesson under wine"
start=$(date +%s)
status=0
xvfb-run -a -s "-screen 0 1600x1000x24" \
  /usr/bin/python3 tests/windows/winelesson.py "$root/$zip" "$root/build/windows/lesson-pictures" || status=$?
# Once more as on a French school's Windows: perciva speaks French there.
if [ "$status" -eq 0 ]; then
  echo "== the reduced lesson under wine with a French user locale"
  xvfb-run -a -s "-screen 0 1600x1000x24" \
    /usr/bin/python3 tests/windows/winelesson.py "$root/$zip" "$root/build/windows/lesson-pictures" \
    fr_FR.UTF-8 || status=$?
fi
echo "== the installer under wine, as a school installs it"
msi_status=0
xvfb-run -a -s "-screen 0 1600x1000x24" \
  /usr/bin/python3 tests/windows/winemsi.py "$root/$msi" "$root/tests/support/pupil-plate.txt" \
    "$root/build/windows" || msi_status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 77 ] || status=$msi_status
echo "== the wine test took $(took "$start")"
echo "== the Windows program's start under wine, beside a caption window (reported, not enforced)"
cmake --build build/windows --target bare_window >/dev/null &&
  /usr/bin/python3 bench/wine_start.py "$root/$zip" "$root/build/windows/bare_window.exe" || true
exit $status
