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
  locales
  xvfb xauth openbox xdotool x11-utils
)
# The tests write and read files under these locales, whose decimal separator is a comma.
TEST_LOCALES=(de_DE.UTF-8 fr_FR.UTF-8)

LOCALES=()
for arg in "$@"; do
  case "$arg" in
    --tests) PACKAGES+=("${TEST_PACKAGES[@]}"); LOCALES+=("${TEST_LOCALES[@]}") ;;
    *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
  esac
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale is generated through /etc/locale.gen, so that a later locale-gen keeps it.
missing_locales=()
for l in "${LOCALES[@]}"; do
  # "locale -a" spells de_DE.UTF-8 as de_DE.utf8.
  locale -a 2>/dev/null | grep -qix "${l%%.*}.utf-\?8" || missing_locales+=("$l")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    if grep -q "^# *$l UTF-8" /etc/locale.gen; then
      $SUDO sed -i "s/^# *$l UTF-8/$l UTF-8/" /etc/locale.gen
    elif ! grep -q "^$l UTF-8" /etc/locale.gen; then
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen >/dev/null
fi
