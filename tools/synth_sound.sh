#!/usr/bin/env bash
# Synthesises one sound recipe (content/Audio/NAME.sox) into a 16-bit mono 44.1 kHz WAV.
#
# A recipe is a few lines of sox arguments, read from the top:
#   # a comment                    blank lines and lines starting with # are skipped
#   synth 0.06 sine 1400-900 ...   one layer: the arguments of `sox -n layer.wav ...`
#   @0.02 synth 0.5 pinknoise ...  a layer that starts 0.02 s after the sound begins
#   = reverb 20 norm -3            effects for the mix of all layers (at most one such line)
# Layers are mixed with equal weight (give each its level with `gain`), then the `=` effects
# run. A recipe of one plain line is a single layer, as sox would make it.
# Usage: synth_sound.sh RECIPE OUT.wav
set -euo pipefail
recipe="$1"
out="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
format=(-r 44100 -b 16 -c 1)
# Layers are kept in floating point, so filters may overshoot without clipping before the mix.
layerFormat=(-r 44100 -e floating-point -b 32 -c 1)

layers=()
post=""
n=0
while IFS= read -r line || [ -n "$line" ]; do
  line="${line#"${line%%[![:space:]]*}"}"
  case "$line" in
    ""|"#"*) continue ;;
    "="*) post="${line#=}"; continue ;;
  esac
  start=""
  if [[ "$line" == @* ]]; then
    start="${line%% *}"
    start="${start#@}"
    line="${line#* }"
  fi
  n=$((n + 1))
  layer="$work/layer$n.wav"
  # shellcheck disable=SC2086
  sox -R -q -n "${layerFormat[@]}" "$layer" $line
  if [ -n "$start" ]; then
    sox -R -q "$layer" "$work/padded$n.wav" pad "$start"
    mv "$work/padded$n.wav" "$layer"
  fi
  layers+=("$layer")
done < "$recipe"

if [ "$n" -eq 0 ]; then
  echo "$recipe: no layer" >&2
  exit 1
fi
if [ "$n" -eq 1 ]; then
  # shellcheck disable=SC2086
  sox -R -q "${layers[0]}" "${format[@]}" "$out" $post
else
  # shellcheck disable=SC2086
  sox -R -q -m "${layers[@]}" "${format[@]}" "$out" $post
fi
