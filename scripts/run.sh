#!/usr/bin/env bash
# Installs what is needed, builds the page and the host, and starts Tallyra.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
npm run --silent build
echo "The native host is not built yet; the page is in build/page/ (node scripts/serve.mjs serves it)."
