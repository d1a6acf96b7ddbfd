#!/usr/bin/env bash
# Sets up what is missing, builds and starts ZOR Section.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
exec ./build/zor-section "$@"
