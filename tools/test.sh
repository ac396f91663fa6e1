#!/usr/bin/env bash
# Set up, build both editions and run every test, then the same tests built
# with the sanitizers, then every fuzz target briefly. No display is needed:
# widget tests use Qt's offscreen platform, the real-window test Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
status=0
echo "== the run command's packages"
bash tools/setup.sh check || status=1 # tools/run.sh installs none of the test tools
for edition in full reduced; do
  echo "== $edition edition"
  cmake -S . -B "build/test-$edition" -G Ninja -DPERCIVA_EDITION="$edition" -DBUILD_TESTING=ON >/dev/null
  cmake --build "build/test-$edition"
  (cd "build/test-$edition" && ctest --output-on-failure -j2) || status=1
done
# The benchmarks at small sizes, so that they keep building and running
# (their goals are checked by a full bench/run, not here).
echo "== benchmarks, quick mode"
bash bench/run --quick --build build/test-full || status=1
bash tools/sanitize.sh || status=1 # the same tests under ASan, UBSan and LSan
bash tools/fuzz 5 || status=1      # every fuzz target for a few seconds
echo "== installation and Debian package"
bash tools/package-check.sh build/test-full || status=1
exit $status
