#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test and check.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

step() { printf '\n== %s\n' "$*"; }

step "build the page"
npm run --silent build

step "lint and format check (JavaScript)"
npm run --silent lint

step "unit tests"
npm run --silent test:unit

if compgen -G "test/e2e/*.e2e.js" >/dev/null; then
  step "end-to-end tests in Chromium"
  npx playwright test
fi

step "build the native host (embeds build/page)"
cmake -S host -B build/host -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/host -j "$(nproc)"

step "format check (C++)"
cmake --build build/host --target format-check

step "host tests: GoogleTest, and the real program under Xvfb"
ctest --test-dir build/host --output-on-failure

step "end-to-end tests in the real window (WebKit, driven by WebKitWebDriver)"
npm run --silent test:webkit

# Built from the tree above and checked without installing it: installing
# would change this machine (scripts/test-package-install.sh does that).
step "Debian package: build and check"
rm -rf build/host/package
(cd build/host && cpack -G DEB -B package >/dev/null)
bash scripts/check-package.sh build/host/package/tallyra_*.deb

# The WebView2 SDK comes from NuGet through the dotnet CLI; without it the
# build leaves the web view out and says so.
step "Windows program and installer: cross-built, tested under wine"
bash scripts/test-windows.sh
