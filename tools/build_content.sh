#!/usr/bin/env bash
# Builds the game's content folder beside the binary:
#   - copies content/ (scenes, templates, texts, configs),
#   - draws the man's skins from his own parts into Art/Man/man<id>/ (tools/skins/build_skins.py),
#   - rasterises every **/*.svg into a .png of the same name, at the SVG's own pixel size,
#   - synthesises every Audio/**/*.sox recipe into a .wav (layers of sox arguments, see
#     synth_sound.sh).
# Usage: build_content.sh SOURCE_CONTENT OUTPUT_CONTENT
set -euo pipefail
src="$1"
out="$2"
rm -rf "$out.tmp"
mkdir -p "$out.tmp"
cp -a "$src/." "$out.tmp/"
python3 "$(dirname "$0")/skins/build_skins.py" parts "$src" "$out.tmp" >/dev/null

find "$out.tmp" -name '*.svg' -print0 | xargs -0 -r -P "$(nproc)" -I{} sh -c '
  svg="$1"; rsvg-convert -o "${svg%.svg}.png" "$svg"
' _ {}
find "$out.tmp" -name '*.sox' -print0 | xargs -0 -r -P "$(nproc)" -I{} sh -c '
  recipe="$1"; bash "$2" "$recipe" "${recipe%.sox}.wav"
' _ {} "$(dirname "$0")/synth_sound.sh"
find "$out.tmp" \( -name '*.svg' -o -name '*.sox' \) -delete
rm -rf "$out"
mv "$out.tmp" "$out"
