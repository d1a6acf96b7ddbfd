#!/usr/bin/env bash
# Sets up what is missing, builds the program (not the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
if [ -f build/CMakeCache.txt ] && grep -q '^BUILD_TESTING:BOOL=ON' build/CMakeCache.txt; then
  # A build directory that ./test.sh set up keeps its tests, which are left unbuilt here.
  ./scripts/setup.sh --tests
else
  ./scripts/setup.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build --target zor-section -j "$(nproc 2>/dev/null || echo 2)"
exec ./build/zor-section "$@"
