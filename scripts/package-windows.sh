#!/usr/bin/env bash
# Builds the Windows installer here: the page, the cross-built program
# (mingw-w64) and build/windows/Tallyra-VERSION-setup.exe (NSIS). Needs what
# scripts/setup.sh installs and the dotnet CLI for the WebView2 SDK.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
npm run --silent build
build=build/windows
cmake -S host -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/host/cmake/mingw-w64.cmake" >/dev/null
if ! cmake --build "$build" -j "$(nproc)" --target installer; then
  echo "package-windows: no installer (see the warnings of the configure step above)" >&2
  exit 1
fi
ls "$build"/Tallyra-*-setup.exe
