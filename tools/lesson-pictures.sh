#!/usr/bin/env bash
# Takes the guide's and the README's pictures anew: runs the lesson
# (tests/lesson/lesson.py) on a build of each edition, and on the reduced
# edition's Windows program under wine (tools/windows.sh), and copies what
# they took into docs/guide/.
#     bash tools/lesson-pictures.sh [FULL_BUILD] [REDUCED_BUILD]
# (defaults build/test-full and build/test-reduced, built first).
set -euo pipefail
cd "$(dirname "$0")/.."
full=${1:-build/test-full}
reduced=${2:-build/test-reduced}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for build in "$full" "$reduced"; do
  cmake --build "$build" --target perciva >/dev/null
  edition=$(sed -n 's/^PERCIVA_EDITION:[A-Z]*=//p' "$build/CMakeCache.txt")
  xvfb-run -a -s "-screen 0 2200x1000x24" dbus-run-session -- \
    /usr/bin/python3 tests/lesson/lesson.py "$build/perciva" "$work" "$edition"
done
# The reduced edition's picture is of its Windows program, under wine
# (tools/windows.sh runs the lesson on it).
bash tools/windows.sh
cp build/windows/lesson-pictures/reduced.png "$work/"
cp "$work"/*.png docs/guide/
/usr/bin/python3 tests/lesson/pictures.py docs/guide README.md
