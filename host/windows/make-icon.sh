#!/usr/bin/env bash
# Remakes tallyra.ico (window and application icon) from the page's logo:
# 16, 32 and 48 pixels, and 256 pixels stored as PNG. Needs Debian's
# librsvg2-bin and icoutils. The icon is kept in the repository so that a
# Visual Studio build needs neither.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in 16 32 48 256; do
  rsvg-convert -w "$side" -h "$side" "$here/../../page/logo.svg" -o "$work/$side.png"
done
icotool -c -o "$here/tallyra.ico" "$work/16.png" "$work/32.png" "$work/48.png" --raw="$work/256.png"
