#!/usr/bin/env bash
# Set up, build and start perciva (full edition).
#   bash tools/run.sh            the full edition
#   bash tools/run.sh reduced    the reduced edition
set -euo pipefail
cd "$(dirname "$0")/.."
edition="${1:-full}"
bash tools/setup.sh run # the build and the program's needs, no test tool
cmake -S . -B "build/$edition" -G Ninja -DPERCIVA_EDITION="$edition" -DBUILD_TESTING=OFF >/dev/null
cmake --build "build/$edition" --target perciva
exec "build/$edition/perciva"
