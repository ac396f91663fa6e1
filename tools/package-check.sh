#!/usr/bin/env bash
# Checks the installation and the Debian package of a full-edition build:
#     bash tools/package-check.sh [BUILD]     (default build/test-full)
# Stages `cmake --install` in a temporary DESTDIR, validates the desktop entry
# and the metainfo, checks that the logo leads to the installed guide and that
# perciva finds the simulator beside it as its virtual machine, builds the
# package, unpacks it, starts that copy of perciva in a real X server with
# a session bus and runs the guide's lesson on it, runs lintian (errors fail, warnings are shown) and installs
# and removes the package in a scratch dpkg root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/test-full}")
source_dir=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
app_id=$(cache PERCIVA_APP_ID)
version=$(cache CMAKE_PROJECT_VERSION)
[ -n "$app_id" ] && [ -n "$version" ] || fail "$build is not a configured full-edition build"
arch=$(dpkg --print-architecture)

files=(
  usr/bin/perciva
  usr/bin/perciva-machine-sim
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "usr/share/icons/hicolor/48x48/apps/$app_id.png"
  "usr/share/icons/hicolor/256x256/apps/$app_id.png"
  usr/share/man/man1/perciva.1.gz
  usr/share/man/man1/perciva-machine-sim.1.gz
  usr/share/doc/perciva/index.html
  usr/share/doc/perciva/slicer.png
  usr/share/doc/perciva/copyright
  usr/share/doc/perciva/changelog.gz
  usr/share/doc/perciva/teacher.html
  etc/xdg/perciva/perciva.conf
)
check_tree() {
  for f in "${files[@]}"; do
    [ -f "$1/$f" ] || fail "$1 lacks $f"
  done
  # The logo of this copy of the program opens a guide that exists.
  PERCIVA_PROGRAM_DIR="$1/usr/bin" QT_QPA_PLATFORM=offscreen \
    "$build/tests/plate/tst_guidelink" guideBesideTheProgram >"$work/guide.log" 2>&1 \
    || { cat "$work/guide.log"; fail "the logo of $1/usr/bin/perciva has no guide to open"; }
  # Its virtual machine is the simulator beside it, and that one runs.
  PERCIVA_PROGRAM_DIR="$1/usr/bin" QT_QPA_PLATFORM=offscreen \
    "$build/tests/sim/tst_virtualmachine" simulatorBesideTheProgram >"$work/sim.log" 2>&1 \
    || { cat "$work/sim.log"; fail "$1/usr/bin/perciva does not find its virtual machine"; }
}

step "install into a temporary DESTDIR"
cmake --build "$build" >/dev/null
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/stage"
desktop-file-validate "$work/stage/usr/share/applications/$app_id.desktop" \
  || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/stage/usr/share/metainfo/$app_id.metainfo.xml" \
  || fail "appstreamcli validate"

step "build the package"
PERCIVA_PACKAGE_DIR="$work/deb" bash tools/package.sh "$build" >/dev/null
deb="$work/deb/perciva_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") (found: $(ls "$work/deb"))"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6serialport6' \
  || fail "the package's dependencies were not computed from its programs"
# The school's settings are the school's: an upgrade keeps its changes.
dpkg-deb --info "$deb" conffiles | grep -qx '/etc/xdg/perciva/perciva.conf' \
  || fail "the school's settings file is not a configuration file of the package"

step "unpack it and start that copy"
dpkg-deb -x "$deb" "$work/unpacked"
check_tree "$work/unpacked"
for program in perciva perciva-machine-sim; do
  file -b "$work/unpacked/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
# In a desktop session, with a session bus of its own, as the smoke test.
xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- \
  /usr/bin/python3 "$source_dir/tests/smoke/smoke.py" \
  "$work/unpacked/usr/bin/perciva" "$work/packaged-smoke.png" || fail "the packaged program"
# The guide's lesson on that copy: its own simulator as the machine, its guide
# showing only the lesson's pictures.
xvfb-run -a -s "-screen 0 2200x1000x24" dbus-run-session -- \
  /usr/bin/python3 "$source_dir/tests/lesson/lesson.py" \
  "$work/unpacked/usr/bin/perciva" "$work/packaged-lesson" full || fail "the lesson on the packaged program"
/usr/bin/python3 "$source_dir/tests/lesson/pictures.py" "$work/unpacked/usr/share/doc/perciva" \
  || fail "the packaged guide's pictures"

step "lintian"
lintian --fail-on error --display-level '>=warning' "$deb" || fail "lintian reports errors"

step "install and remove in a scratch dpkg root"
if [ "$(id -u)" -eq 0 ]; then
  root="$work/root"
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  : >"$root/var/lib/dpkg/status"
  # Its libraries are not in the scratch root: their absence is no fault here.
  dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg could not install the package"; }
  [ -f "$root/usr/share/applications/$app_id.desktop" ] || fail "installing gave no menu entry"
  [ -x "$root/usr/bin/perciva" ] || fail "installing gave no program"
  dpkg --root="$root" --purge perciva >"$work/dpkg.log" 2>&1 \
    || { cat "$work/dpkg.log"; fail "dpkg could not remove the package"; }
  left=$(find "$root" -mindepth 1 -path "$root/var/lib/dpkg" -prune \
         -o -not -path "$root/var" -not -path "$root/var/lib" -print)
  [ -z "$left" ] || fail "removing the package left: $left"
else
  echo "(not root: skipped)"
fi
echo "package check passed: $(basename "$deb")"
