#!/usr/bin/env bash
# Builds Tallyra's Debian package into build/package/ (tallyra_<version>_<arch>.deb):
# the page, then the host in a release build without the tests, then CPack.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
npm run --silent build
cmake -S host -B build/package -DCMAKE_BUILD_TYPE=Release -DTALLYRA_TESTS=OFF
cmake --build build/package -j "$(nproc)"
(cd build/package && cpack -G DEB)
bash scripts/check-package.sh build/package/tallyra_*.deb
