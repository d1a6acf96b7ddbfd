#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test (windows on Qt's
# offscreen platform). With --sanitize the same in build-sanitize/, everything built with
# AddressSanitizer, UndefinedBehaviorSanitizer and the standard library's assertions.
# With --werror (as CI runs it) any compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")"
BUILD=build
OPTIONS=()
WERROR=OFF
for arg in "$@"; do
  case "$arg" in
    --werror) WERROR=ON ;;
    --sanitize)
      BUILD=build-sanitize
      OPTIONS+=(-DZOR_SANITIZE=ON)
      export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
      export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      ;;
    *) echo "usage: $0 [--sanitize] [--werror]" >&2; exit 2 ;;
  esac
done
JOBS=$(nproc 2>/dev/null || echo 2)
./scripts/setup.sh --tests
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZOR_WERROR="$WERROR" "${OPTIONS[@]}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest --output-on-failure --no-tests=error -j "$JOBS"
