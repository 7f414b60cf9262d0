#!/usr/bin/env bash
# Writes build-win/tabulon-VERSION-windows-x64.zip: the cross-compiled
# tabulon.exe (statically linked, no DLLs beside it), Scripts\, Translations\,
# help\, LICENSE and a README.txt on unattended use.
#   scripts/package-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/cross_windows.sh --no-smoke-test
version=$(sed -n 's/^project(tabulon VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=tabulon-$version-windows-x64
stage=$(mktemp -d "${TMPDIR:-/tmp}/tabulon-zip.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
cp build-win/tabulon.exe LICENSE "$stage/$name/"
cp -r build-win/Scripts build-win/Translations build-win/help "$stage/$name/"
# Windows readers expect CR LF line ends.
sed 's/$/\r/' packaging/windows/README.txt >"$stage/$name/README.txt"
rm -f "build-win/$name.zip"
(cd "$stage" && zip -qrX "$OLDPWD/build-win/$name.zip" "$name")
echo "wrote build-win/$name.zip"
