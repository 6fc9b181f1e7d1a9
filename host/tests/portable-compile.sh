#!/usr/bin/env bash
# Compiles portable sources with a Windows compiler, against nothing but the
# host's own headers and nlohmann/json: a POSIX, GLib, GTK or WebKit header
# in them fails the compile.
#   portable-compile.sh COMPILER SOURCE_ROOT JSON_INCLUDE_DIR SOURCE...
set -euo pipefail
compiler=$1 source_root=$2 json_include=$3
shift 3

# Only nlohmann/ from the system's include folder, not the rest of it.
headers=$(mktemp -d)
trap 'rm -rf "$headers"' EXIT
ln -s "$json_include/nlohmann" "$headers/nlohmann"

for source in "$@"; do
  "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror \
    -DTALLYRA_MAKER_ADDRESS='"https://example.invalid/"' \
    -DTALLYRA_LANGUAGE_FILE='"language"' -DTALLYRA_VERSION='"0"' \
    -I "$source_root" -isystem "$headers" "$source"
done
echo "compiled for Windows: $#"
