#!/usr/bin/env bash
# Builds tabulon from this checkout and runs every test.
# Installs the Debian packages it needs when they are missing and it runs as root.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
extra=()
if [[ "${1:-}" == "--sanitize" ]]; then
  build_dir=build-asan
  extra=(-DTABULON_SANITIZE=ON -DTABULON_BENCH=OFF)
fi

scripts/install-deps.sh "$build_dir"

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}"

# puppeteer-core for the browser tests, at the versions of the committed lock
# file, into the build tree; it drives Debian's chromium and never downloads one.
node_dir=$build_dir/node
if ! cmp -s tests/browser/package-lock.json "$node_dir/package-lock.json" ||
  [[ ! -d $node_dir/node_modules/puppeteer-core ]]; then
  mkdir -p "$node_dir"
  cp tests/browser/package.json tests/browser/package-lock.json "$node_dir/"
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts) ||
    echo "puppeteer-core could not be installed: the browser tests will skip" >&2
fi
cmake --build "$build_dir" -j"$(nproc)"
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
