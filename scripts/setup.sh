#!/usr/bin/env bash
# Installs the Debian packages a build needs, when missing: those of the program alone, or
# with --tests also those of the tests and benchmarks.
set -euo pipefail

PACKAGES=(
  cmake make g++ pkg-config ccache
  qt6-base-dev libgl-dev
  libjpeg-dev libxlsxwriter-dev zlib1g-dev
  fonts-dejavu-core fonts-liberation xdg-utils
)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils
  python3-openpyxl python3-ezdxf
  desktop-file-utils
)

for arg in "$@"; do
  case "$arg" in
    --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
