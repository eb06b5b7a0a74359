#!/usr/bin/env bash
# Makes the promotion clip from the game's own level previews: the first level of every
# section, side by side on the sky colour, scrolling left and wrapping round, so the clip
# loops without a seam. 512x288, 30 frames a second, 4 s (120 pictures), H.264 in MP4, no sound.
# Usage: build_promo_video.sh LEVEL_PREVIEWS_DIR SECTION_CONFIG OUT.mp4
set -euo pipefail
previews="$1"
sections="$2"
out="$3"

tile=256      # one preview with its margin, pixels
seconds=4
fps=30

# The section names, in the order of the section list (one JSON object per line).
mapfile -t names < <(sed -n 's/.*"name"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$sections")
inputs=()
for name in "${names[@]}"; do
  [ -f "$previews/$name/1.png" ] && inputs+=("$previews/$name/1.png")
done
if [ "${#inputs[@]}" -lt 2 ]; then
  echo "build_promo_video.sh: fewer than two level previews under $previews" >&2
  exit 1
fi
count=${#inputs[@]}
# Two more at the end, so the window of two tiles still sees pictures as the strip wraps.
inputs+=("${inputs[0]}" "${inputs[1]}")

args=()
chain=""
labels=""
for i in "${!inputs[@]}"; do
  args+=(-i "${inputs[$i]}")
  chain+="[$i]scale=240:240,pad=$tile:288:8:24:color=0x9ED8F0[t$i];"
  labels+="[t$i]"
done
mkdir -p "$(dirname "$out")"
strip="$(mktemp --suffix=.png)"
trap 'rm -f "$strip" "$out.tmp.mp4"' EXIT
ffmpeg -nostdin -hide_banner -loglevel error -y "${args[@]}" \
  -filter_complex "${chain}${labels}hstack=inputs=${#inputs[@]}" -frames:v 1 "$strip"

# The strip moves by all of its distinct tiles in the clip's length: the last picture leads
# straight into the first.
speed=$(( count * tile / seconds ))
ffmpeg -nostdin -hide_banner -loglevel error -y -loop 1 -framerate "$fps" -i "$strip" -t "$seconds" \
  -vf "crop=512:288:x='mod(t*$speed\,$(( count * tile )))':y=0,format=yuv420p" \
  -c:v libx264 -preset medium -crf 26 -g "$fps" -an -movflags +faststart \
  -fflags +bitexact -flags:v +bitexact "$out.tmp.mp4"
mv "$out.tmp.mp4" "$out"
