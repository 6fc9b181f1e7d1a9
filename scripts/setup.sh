#!/usr/bin/env bash
# Installs what building, running and testing Tallyra needs on Debian 12:
# Debian packages (as root, or through sudo) and the npm packages of the lock
# file. Safe to run again; it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  # page build and tests
  chromium
  # native host
  build-essential cmake pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev nlohmann-json3-dev libglib2.0-dev
  googletest libgtest-dev clang-format clang-tidy libssl-dev libx11-dev
  # the typing benchmark: key events and screen changes through the X server
  libxtst-dev libxdamage-dev
  # the real program under a virtual display
  xvfb xauth xdotool x11-utils dbus dbus-x11 imagemagick fonts-dejavu-core
  # the Debian package and its checks
  dpkg-dev file desktop-file-utils appstream debconf
  # the real program driven end to end: WebKitWebDriver, and a clipboard owner
  webkit2gtk-driver xclip
  # the Windows program, cross-built, its installer, and both under wine
  g++-mingw-w64-x86-64-posix wine wine64 nsis librsvg2-bin icoutils
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "setup: need root or sudo to run: $*" >&2
    exit 1
  fi
}

node_major() { node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0; }

# Debian's Node.js 18 is enough; a newer one installed otherwise is kept.
if ! command -v npm >/dev/null || [ "$(node_major)" -lt 18 ]; then
  APT_PACKAGES+=(nodejs npm)
fi

missing=()
for pkg in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$(node_major)" -lt 18 ]; then
  echo "setup: Node.js 18 or newer is needed, found $(node --version)" >&2
  exit 1
fi

if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
