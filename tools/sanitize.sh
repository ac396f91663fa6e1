#!/usr/bin/env bash
# The whole test suite of both editions once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer, LeakSanitizer on. Any
# report fails the run, also one from a process a test starts (the program
# itself, the machine simulator): every report goes to a file under
# build/asan-EDITION/reports, and each file found there afterwards is shown.
# Leaks inside system libraries that the program cannot free are suppressed
# in tools/lsan.supp, each with its reason. The benchmarks, which no test
# runs, are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

status=0
for edition in full reduced; do
  echo "== $edition edition, sanitized"
  build="build/asan-$edition"
  cmake -S . -B "$build" -G Ninja -DPERCIVA_EDITION="$edition" -DBUILD_TESTING=ON \
        -DPERCIVA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Sanitize "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 -fno-omit-frame-pointer $sanitizers" \
        -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$sanitizers" >/dev/null
  cmake --build "$build"
  reports="$PWD/$build/reports"
  rm -rf "$reports"
  mkdir -p "$reports"
  (cd "$build" &&
   ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$reports/asan" \
   LSAN_OPTIONS="suppressions=$PWD/../../tools/lsan.supp:print_suppressions=0" \
   UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan" \
   ctest --output-on-failure -j2) || status=1
  for report in "$reports"/*; do
    [ -e "$report" ] || continue
    status=1
    echo "-- sanitizer report $report:"
    head -60 "$report"
  done
done
exit $status
