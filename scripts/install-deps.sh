#!/usr/bin/env bash
# Installs the Debian packages that building and testing tabulon need, if any
# are missing, and the Nu Html Checker (npm package vnu-jar) into the build
# tree's vnu/ folder (node/ is the browser tests', which npm ci empties).
#   scripts/install-deps.sh [BUILD_DIR]     (BUILD_DIR: build by default)
set -euo pipefail
build_dir=${1:-build}
# man-db, desktop-file-utils, dpkg-dev, file and lintian check the man page,
# the desktop entry and the Debian package; libwxgtk3.2-dev builds the window;
# xvfb, xauth and the DejaVu fonts run its tests; chromium, node and npm run
# the browser tests (npm installs puppeteer-core into the build tree, see
# scripts/test.sh).
packages=(cmake make g++ pkg-config libgtest-dev libgmock-dev libxml2-utils tidy
  man-db desktop-file-utils dpkg-dev file lintian
  libwxgtk3.2-dev xvfb xauth fonts-dejavu-core chromium)
# A node of another origin (one that brings its own npm) serves as well.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Java and npm run and fetch the checker the pages are validated with; a
# machine that has them from elsewhere keeps its own.
command -v java >/dev/null || missing+=(default-jre-headless)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages (install them as root): ${missing[*]}" >&2
    exit 1
  fi
fi

# The Nu Html Checker, from npm into the build tree (its own download script
# fetches a Java runtime, which Debian's package gives already: not run).
vnu_version=26.10.12
jar=$build_dir/vnu/node_modules/vnu-jar/build/dist/vnu.jar
if [[ ! -f $jar ]]; then
  if command -v npm >/dev/null; then
    mkdir -p "$build_dir/vnu"
    npm install --prefix "$build_dir/vnu" --no-audit --no-fund --ignore-scripts \
      "vnu-jar@$vnu_version" >/dev/null ||
      echo "Could not install vnu-jar: the checker's test will be skipped" >&2
  else
    echo "npm is missing: the Nu Html Checker's test will be skipped" >&2
  fi
fi
