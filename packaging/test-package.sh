#!/usr/bin/env bash
# The .deb as Debian and a player get it: made by cpack from a built tree, checked by lintian,
# desktop-file-validate and appstreamcli, installed with dpkg into a throwaway root, run from
# there (the asset check, then a headless run to the level map with a fresh data folder) and
# purged, which must leave nothing behind. The machine's own package database is not touched.
# Usage: packaging/test-package.sh BUILD_DIR   (ctest runs it as the test "package")
set -euo pipefail
build=$(cd "$1" && pwd)
export PATH="$PATH:/usr/sbin:/sbin"  # dpkg refuses to run without ldconfig and the like in PATH

missing=()
for tool in cpack lintian desktop-file-validate appstreamcli dpkg dpkg-deb file; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing ${missing[*]} (scripts/deps.sh installs them)"
  [ "${CI:-}" = "true" ] && exit 1  # CI installs them: a skip there would hide a broken package
  exit 77
fi

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/qz-package.XXXXXX")")
trap 'rm -rf "$work"' EXIT
started=$(date +%s%N)
step() { echo "== $1 (at $(( ($(date +%s%N) - started) / 1000000 )) ms)"; }
fail() { echo "FAILED: $*"; exit 1; }

step "cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"

step "lintian"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian"

step "contents"
dpkg-deb -x "$deb" "$work/x"
desktop-file-validate "$work/x/usr/share/applications/quizzlo.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/x/usr/share/metainfo/com.quizzlo.game.metainfo.xml" ||
  fail "appstreamcli validate"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx ' *fonts-dejavu-core' ||
  fail "the package does not depend on fonts-dejavu-core"
[ -x "$work/x/usr/games/quizzlo" ] || fail "no /usr/games/quizzlo"
[ ! -e "$work/x/usr/bin" ] || fail "the package has a usr/bin: $(ls "$work/x/usr/bin")"
fonts=$(find "$work/x" -name '*.ttf')
[ -z "$fonts" ] || fail "the package ships its own fonts: $fonts"
for size in 16 22 24 32 48 64 128 256; do
  icon=$work/x/usr/share/icons/hicolor/${size}x${size}/apps/quizzlo.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size x $size"
done

step "dpkg -i into a throwaway root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The root holds no libraries, so the dependencies are forced; the program runs on this
# machine's libraries and fonts, as an installed one would.
dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless -i "$deb" \
  >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
game=$root/usr/games/quizzlo

step "the installed game: --check-assets"
check=$(cd "$work" && env -u QUIZZLO_ASSETS "$game" --check-assets 2>&1) ||
  { echo "$check"; fail "--check-assets"; }
echo "$check"
case "$check" in
  "assets OK in $root/usr/share/quizzlo/assets, font from /usr/share/fonts/truetype/dejavu") ;;
  *) fail "the installed game did not take the installed assets and the system font: $check" ;;
esac

step "the installed game: a fresh data folder, headless to the map"
printf 'wait 4\nexpect-scene MapsLevel\n' >"$work/to-map.txt"
(cd "$work" && env -u QUIZZLO_ASSETS "$game" --headless --data-dir "$work/data" \
  --script to-map.txt --screenshot map.png) || fail "the run to the map"
[ -s "$work/map.png" ] && [ -f "$work/data/notifications.json" ] ||
  fail "no screenshot, or nothing written to the data folder"
dpkg --root="$root" --verify quizzlo || fail "the game changed its own installed files"

step "dpkg --purge"
dpkg --root="$root" --log=/dev/null --force-script-chrootless --purge quizzlo \
  >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg/*' -not -path ./var/lib/dpkg \
  -not -path ./var/lib -not -path ./var)
[ -z "$left" ] || fail "left behind after the purge: $left"
[ ! -e "$root/var/lib/dpkg/info/quizzlo.list" ] || fail "dpkg still lists quizzlo's files"
step "passed"
