#!/usr/bin/env bash
# Plays every level's shipped solution in the headless game (douse --play-solution) and puts a
# few screenshots of each run side by side in OUTDIR/<scene>.png: the first frame, the middle
# and the end of the solution's input, a second after the level is decided and, once the result
# dialog shows its buttons, five seconds after. For looking at the levels, not for CI.
# Usage: tools/playthrough.sh OUTDIR     (DOUSE=path/to/douse to use another build)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
douse="${DOUSE:-$here/build/dev/douse}"
out="${1:?usage: tools/playthrough.sh OUTDIR}"
config="$(dirname "$douse")/content/LevelConfig/sectionConfig.txt"
[ -f "$config" ] || config="$here/content/LevelConfig/sectionConfig.txt"
[ -x "$douse" ] || { echo "playthrough: no game binary at $douse (build first)" >&2; exit 2; }
command -v montage >/dev/null || { echo "playthrough: needs ImageMagick's montage" >&2; exit 2; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

max_frames=2400   # 40 s: longer than any fuse plus the result dialog
screen=540x960    # half the reference screen: the same picture, drawn four times faster

# "<name>_<n>" for every level of the section list, in order.
scenes=$(python3 "$(dirname "$0")/level_scenes.py" "$config")

for scene in $scenes; do
    # A first pass without pixels finds when the input ends and when the level is decided.
    log="$work/$scene.txt"
    if ! "$douse" --headless --play-solution --scene "$scene" --frames "$max_frames" >"$log" 2>"$work/err.txt"; then
        echo "$scene: FAILED to play: $(tail -n 1 "$work/err.txt")"
        continue
    fi
    outcome=$(grep -m1 -E ": (won|exploded|retry countdown) after " "$log" | sed "s/^$scene: //" || true)
    decided=$(sed -n 's/^.* after \([0-9]*\) frames.*$/\1/p' <<<"$outcome")
    decided=${decided:-$max_frames}
    fed=$(sed -n 's/.*: solution fed after \([0-9]*\) frames.*/\1/p' "$log" | head -n 1)
    fed=${fed:-$decided}  # decided before the last input: the rest is never fed
    outcome=${outcome:-not decided in $max_frames frames}
    problems=$(grep -c ": problem: " "$log" || true)
    (( problems > 0 )) && outcome+="; $problems problem(s): $(grep -m1 ": problem: " "$log" | sed 's/^.*: problem: //')"
    mid=$(( (fed + 1) / 2 ))
    (( mid < 2 )) && mid=2
    labels=(1 "$mid" "$fed" $(( decided + 60 )) $(( decided + 300 )))
    names=("start" "mid input" "input done" "outcome +1 s" "outcome +5 s")

    shots=()
    for frame in "${labels[@]}"; do shots+=(--screenshot "$frame:$work/$scene-$frame.png"); done
    if ! "$douse" --headless --play-solution --scene "$scene" --screen "$screen" --frames "${labels[-1]}" \
        "${shots[@]}" >/dev/null 2>"$work/err.txt"; then
        echo "$scene: FAILED to take screenshots: $(tail -n 1 "$work/err.txt")"
        continue
    fi
    args=()
    for i in "${!labels[@]}"; do
        args+=(-label "${names[$i]}: frame ${labels[$i]}" "$work/$scene-${labels[$i]}.png")
    done
    montage "${args[@]}" -tile "${#labels[@]}x1" -geometry 270x480+6+6 -pointsize 14 -background '#dddddd' \
        -title "$scene: $outcome" "$out/$scene.png"
    echo "$scene: $outcome -> $out/$scene.png"
done
