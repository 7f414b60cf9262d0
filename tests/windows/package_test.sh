#!/usr/bin/env bash
# Unpacks the Windows package into drive C: of a fresh wine prefix and runs a
# page-per-folder build with it as a Windows user would: a configuration
# named relative to tabulon.exe, Windows paths, then a dry run of the same.
#   tests/windows/package_test.sh build-win/tabulon-VERSION-windows-x64.zip
set -euo pipefail
zip=$(realpath "$1")
wine=$(command -v wine64 || ls /usr/lib/wine/wine64 2>/dev/null || true)
if [[ -z $wine ]]; then
  echo "package_test: wine64 is not installed; skipped"
  exit 0
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/tabulon-winpkg.XXXXXX")
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all
"$wine" wineboot -i >/dev/null 2>&1
c=$WINEPREFIX/drive_c
mkdir -p "$c/Tools" "$c/Shares/Downloads/sub"
unzip -q "$zip" -d "$c/Tools"
name=$(basename "$zip" .zip)
for f in tabulon.exe LICENSE README.txt Scripts/blue_white_border.txt Translations help/tabulon_help.html; do
  [[ -e $c/Tools/$name/$f ]] || { echo "package_test: $f is missing from the package" >&2; exit 1; }
done
echo one >"$c/Shares/Downloads/a.txt"
echo two >"$c/Shares/Downloads/sub/b c.txt"
printf '[TABULON]\r\npath=C:\\Shares\\Downloads\r\nrecursive_build=TRUE\r\nrecursive_build_single_file=TRUE\r\ncustom_html_filename=Scripts\\blue_white_border.txt\r\n' \
  >"$c/Tools/$name/site.init"
cd "$c/Tools/$name"
dry=$("$wine" tabulon.exe --dry-run site.init | tr -d '\r')
grep -q '^new C:\\Shares\\Downloads\\index.html$' <<<"$dry" || { echo "package_test: dry run said: $dry" >&2; exit 1; }
[[ ! -e $c/Shares/Downloads/index.html ]] || { echo "package_test: the dry run wrote a page" >&2; exit 1; }
"$wine" tabulon.exe site.init
grep -q 'href="a.txt"' "$c/Shares/Downloads/index.html"
grep -q 'href="b%20c.txt"' "$c/Shares/Downloads/sub/index.html"
echo "package_test: the unpacked package built the pages"
