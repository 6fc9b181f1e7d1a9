#!/usr/bin/env bash
# Cross-builds the Windows program and its installer with mingw-w64 and runs
# their tests under wine on a virtual display. The wine prefix lives in the
# build folder and is made once.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/windows
cmake -S host -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/host/cmake/mingw-w64.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)"

stop_wine() { WINEPREFIX="$PWD/$build/wine-prefix" wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
xvfb-run -a ctest --test-dir "$build" --output-on-failure
