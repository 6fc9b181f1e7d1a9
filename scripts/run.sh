#!/usr/bin/env bash
# Installs what is needed, builds the page and the host, and starts Tallyra.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
npm run --silent build
cmake -S host -B build/host -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/host --target tallyra -j "$(nproc)"
exec build/host/tallyra
