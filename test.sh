#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test (windows on Qt's
# offscreen platform).
set -euo pipefail
cd "$(dirname "$0")"
JOBS=$(nproc 2>/dev/null || echo 2)
./scripts/setup.sh --tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$JOBS"
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$JOBS"
