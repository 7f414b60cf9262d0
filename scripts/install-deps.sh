#!/usr/bin/env bash
# Installs the Debian packages that building and testing tabulon need, if any are missing.
set -euo pipefail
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
