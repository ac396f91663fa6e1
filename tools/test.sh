#!/usr/bin/env bash
# Set up, build both editions and run every test, then the same tests built
# with the sanitizers, then every fuzz target briefly, the package checks,
# and last the reduced edition's Windows program under wine. No display is
# needed: widget tests use Qt's offscreen platform, the real-window tests Xvfb.
# The last lines name every stage that failed and the tests that failed in
# it, and every stage that was skipped and why, so that the end of a long log
# says what went wrong.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
failed=()
skipped=()
builds=(build/test-full build/test-reduced build/asan-full build/asan-reduced)
# ctest leaves the list of failed tests after a later pass: none of an
# earlier run is named here
for build in "${builds[@]}"; do rm -f "$build/Testing/Temporary/LastTestsFailed.log"; done

# failed-tests BUILD: the names of the tests that failed in BUILD's last ctest
failed_tests() {
  local log="$1/Testing/Temporary/LastTestsFailed.log"
  [ -s "$log" ] && cut -d: -f2- "$log" | tr '\n' ' '
  return 0
}

# failure-ends BUILD: the last lines each failed test of BUILD's last ctest
# printed, where its own words say why it failed
failure_ends() {
  local log="$1/Testing/Temporary/LastTest.log" name
  [ -s "$1/Testing/Temporary/LastTestsFailed.log" ] || return 0
  for name in $(cut -d: -f2- "$1/Testing/Temporary/LastTestsFailed.log"); do
    echo "-- the end of $name's output ($1):"
    awk -v t="$name" '$0 ~ ("Test: " t "$") {p = 1; n = 0; next}
                      p && /^<end of output>$/ {exit}
                      p {lines[n++ % 15] = $0}
                      END {for (i = (n > 15 ? n - 15 : 0); i < n; i++) print "   " lines[i % 15]}' "$log"
  done
}

echo "== the run command's packages"
bash tools/setup.sh check || failed+=("the run command's packages") # tools/run.sh installs none of the test tools
for edition in full reduced; do
  echo "== $edition edition"
  cmake -S . -B "build/test-$edition" -G Ninja -DPERCIVA_EDITION="$edition" -DBUILD_TESTING=ON >/dev/null
  # A build from clean prints no compiler warning: one is a failure here.
  cmake --build "build/test-$edition" 2>&1 | tee "build/test-$edition/build.log"
  ! grep -q 'warning:' "build/test-$edition/build.log" ||
    failed+=("$edition edition: compiler warnings (above)")
  (cd "build/test-$edition" && ctest --output-on-failure -j2) ||
    failed+=("$edition edition: $(failed_tests "build/test-$edition")")
done
# The benchmarks at small sizes, so that they keep building and running
# (their goals are checked by a full bench/run, not here).
# The classroom tests start pupils under accounts of their own, which only
# root may do: elsewhere ctest counts them as skipped, and so does this list.
[ "$(id -u)" -eq 0 ] ||
  skipped+=("classroom tests (tests/smoke/classroom.py, privatecheckout.py): starting pupils with setpriv needs root")
echo "== benchmarks, quick mode"
bash bench/run --quick --build build/test-full --reduced build/test-reduced ||
  failed+=("benchmarks, quick mode")
bash tools/sanitize.sh ||                            # the same tests under ASan, UBSan and LSan
  failed+=("sanitized: $(failed_tests build/asan-full)$(failed_tests build/asan-reduced)(and any sanitizer report shown above)")
bash tools/fuzz 5 || failed+=("fuzzing")             # every fuzz target for a few seconds
echo "== installation and Debian package"
bash tools/package-check.sh build/test-full || failed+=("installation and Debian package")
# The reduced edition's Windows program, built against Qt for Windows and run
# under wine. Qt for Windows comes from the packed cache beside the
# repository where there is one (CI has it), else it is made from Debian's
# source package (about 40 minutes, once: it is kept in a cache folder);
# tools/windows.sh says which.
echo "== Windows edition under wine"
mkdir -p build
status=0
bash tools/windows.sh 2>&1 | tee build/windows.log || status=${PIPESTATUS[0]}
case $status in
  0) ;;
  77) reason=$(grep -m1 '^skipped:' build/windows.log | cut -d' ' -f2- || true)
      skipped+=("Windows edition under wine: ${reason:-wine cannot run here}") ;;
  *) failed+=("Windows edition under wine") ;;
esac

if [ ${#failed[@]} -eq 0 ] && [ ${#skipped[@]} -eq 0 ]; then
  echo "== every stage passed"
  exit 0
fi
if [ ${#failed[@]} -eq 0 ]; then
  # A skipped stage is not a passed one: say which, and why.
  echo "== skipped (not passed):"
  printf '   %s\n' "${skipped[@]}"
  echo "== every other stage passed"
  exit 0
fi
if [ ${#skipped[@]} -gt 0 ]; then
  echo "== skipped (not passed):"
  printf '   %s\n' "${skipped[@]}"
fi
for build in "${builds[@]}"; do
  failure_ends "$build"
done
echo "== failed:"
printf '   %s\n' "${failed[@]}"
exit 1
