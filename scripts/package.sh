#!/usr/bin/env bash
# Builds the Debian package of a build folder (cpack -G DEB) and checks it as an install would
# use it: the binary, the content, the menu entry and its icon are in it, and the game, unpacked
# into a folder of its own and started from another one, finds its content and wins level 1.
# Usage: scripts/package.sh [BUILD_DIR]   (default build/dev); prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build/dev}")"
[ -f "$build/CPackConfig.cmake" ] || { echo "package: $build is not a configured build folder" >&2; exit 2; }
if ! log="$(cd "$build" && cpack -G DEB 2>&1)"; then
  echo "$log" >&2
  exit 1
fi
deb="$(ls -t "$build"/douse_*.deb | head -n 1)"
listing="$(dpkg-deb -c "$deb")"
for path in ./usr/bin/douse ./usr/share/applications/douse.desktop \
            ./usr/share/icons/hicolor/256x256/apps/douse.png ./usr/share/icons/hicolor/scalable/apps/douse.svg \
            ./usr/share/douse/content/LevelConfig/sectionConfig.txt ./usr/share/douse/content/Scenes/Home.json \
            ./usr/share/douse/content/LevelConfig/LevelImg/Section_1/1.png; do
  grep -q " $path\$" <<<"$listing" || { echo "package: $deb lacks $path" >&2; exit 1; }
done
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
mkdir "$root/elsewhere"
out="$(cd "$root/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/usr/bin/douse" --headless \
        --play-solution --scene Section_1_1 --frames 400)"
grep -q "Section_1_1: won" <<<"$out" || { echo "package: the unpacked game did not win level 1: $out" >&2; exit 1; }
echo "$deb"
