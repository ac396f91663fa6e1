#!/usr/bin/env bash
# Installs, with apt-get, what the machine lacks of one of these sets:
#   bash tools/setup.sh run     building and starting perciva (tools/run.sh)
#   bash tools/setup.sh package that and what making the Debian package needs
#                               (tools/package.sh)
#   bash tools/setup.sh test    the run set and the test tools (tools/test.sh;
#                               also with no argument)
#   bash tools/setup.sh windows the Windows tools (tools/windows.sh): the
#                               cross compiler, the host's Qt tools, wine
#   bash tools/setup.sh check   fails if the run set, installed on a machine
#                               that has nothing yet, would bring a test tool
#                               or a Windows tool
# Runs as root, or through sudo.
set -euo pipefail

# The compiler, the build tools and Qt with its OpenGL headers, which Qt's
# CMake files look for; Qt's translation tools (lrelease builds the
# translations into the program) and Qt's own translations (the buttons of
# its dialogs in the desktop's language).
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  qt6-l10n-tools qt6-translations-l10n
)
# Only what the tests, the benchmarks, the fuzzing and the package checks use.
# python3 and fonts-dejavu-core, which they use too, come with the run set
# (through Qt's Vulkan headers and fontconfig).
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth python3-xlib dbus-daemon
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0 openbox
  fonts-noto-core
  librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian
  g++-mingw-w64-x86-64
)

# What tools/package.sh needs on top of the run set: CPack's Debian package
# reads each program's libraries with dpkg-shlibdeps and tells programs by
# `file`; the icon's sizes are drawn with rsvg-convert. All three are in the
# test set too, for the package's checks.
package_packages=(dpkg-dev file librsvg2-bin)

# What tools/windows.sh uses to make the reduced edition's Windows program
# (Qt for Windows from Debian's source package, the icon, the zip) and to
# run it under wine in Xvfb.
windows_packages=(
  g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev libgl-dev
  qt6-l10n-tools qt6-translations-l10n
  dpkg-dev librsvg2-bin icoutils zip unzip wixl msitools
  wine wine64 fonts-wine xvfb xauth python3-xlib
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt's package lists, which an image may have dropped to save room (Debian's
# container images do): read again before apt-get is asked about packages.
read_package_lists() {
  compgen -G "/var/lib/apt/lists/*Packages*" >/dev/null || $sudo apt-get update -qq
  return 0
}

# The packages apt-get would install for "$@" on a machine with nothing
# installed (a simulation against an empty package status: no root, only the
# package lists apt has).
bare_install() {
  apt-get -s -o Dir::State::status=/dev/null install --no-install-recommends "$@" \
    | awk '/^Inst /{print $2}'
}

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  check)
    read_package_lists
    installs=$(bare_install "${run_packages[@]}") ||
      { echo "setup check: apt-get cannot tell what the run set installs" >&2; exit 1; }
    for p in "${run_packages[@]}"; do
      grep -qx "$p" <<<"$installs" || { echo "setup check: apt-get would not install $p" >&2; exit 1; }
    done
    # The Windows tools that are no build tool of the run set too.
    windows_only=$(printf '%s\n' "${windows_packages[@]}" | grep -Fvx -f <(printf '%s\n' "${run_packages[@]}") || true)
    tools=$(grep -Fx -f <(printf '%s\n' "${test_packages[@]}" $windows_only) <<<"$installs" || true)
    if [ -n "$tools" ]; then
      echo "setup check FAILED: the run set installs test or Windows tools:" $tools >&2
      exit 1
    fi
    echo "setup check: the run set and all it depends on ($(wc -l <<<"$installs") packages) hold none of the test or Windows tools"
    exit 0 ;;
  *) echo "usage: tools/setup.sh [run|package|test|windows|check]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
