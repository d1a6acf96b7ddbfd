#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test (windows on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
