#!/usr/bin/env bash
# Runs a command on a private Xvfb display with a white root window, so that a
# window that paints nothing would show as white. Use inside dbus-run-session.
# -noreset: by default the server resets when its last client leaves, and a
# test that connects during that reset finds no display.
set -euo pipefail

work=$(mktemp -d)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -wr -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

if ! read -r -t 20 number <"$work/display"; then
  echo "with-xvfb: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
