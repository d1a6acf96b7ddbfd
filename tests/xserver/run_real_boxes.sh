#!/usr/bin/env bash
# Runs the driven program (zor_real_boxes) under a virtual X server of its own (xvfb-run -a,
# so that runs side by side do not share a display) with the openbox window manager, whose
# title bars carry the close buttons the run clicks. Every step has a time limit: a box that
# never closes fails the run instead of hanging it.
#   run_real_boxes.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
  # On the virtual display: the window manager first, then the program.
  program=$2 work=$3
  openbox --config-file "$here/openbox.xml" &
  wm=$!
  trap 'kill $wm 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start" >&2; exit 1; }
  status=0
  timeout -k 5 120 "$program" "$work" || status=$?
  [ "$status" -eq 124 ] && echo "FAILED: the program did not end within 120 s" >&2
  exit "$status"
fi

program=${1:?usage: run_real_boxes.sh PROGRAM}
missing=()
for tool in xvfb-run Xvfb xauth openbox xdotool xprop; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAILED: missing ${missing[*]} (scripts/setup.sh --tests installs them)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# An xdg-open that opens nothing, as on a machine without an application for workbooks.
mkdir "$work/bin" "$work/home"
printf '#!/bin/sh\nexit 3\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

# Qt's own dialogs at one pixel per point, in a fresh home, whatever desktop runs the tests.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 LC_ALL=C.UTF-8 HOME="$work/home" PATH="$work/bin:$PATH"
export TMPDIR="$work" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/home/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
timeout -k 5 180 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --inside "$program" "$work"
