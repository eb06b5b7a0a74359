#!/usr/bin/env bash
# Instructions per frame of running levels, counted by callgrind (repeatable, unlike times).
# Each level runs headless twice, for FIRST and for LAST frames, counting only inside the frame
# loop; the difference over LAST - FIRST frames is the cost of a frame once the level runs
# (loading and the first frames cancel out).
#   bench/frame_instructions.sh [BUILD_DIR] [SCENE...]
# BUILD_DIR defaults to build/release; scenes to seesaw_9 shower_6 Section_1_1.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/release}"
shift || true
SCENES=("$@")
[ ${#SCENES[@]} -eq 0 ] && SCENES=(seesaw_9 shower_6 Section_1_1)
FIRST="${FIRST:-100}"
LAST="${LAST:-400}"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

count() {  # scene frames -> instructions inside Runtime::frame
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
        --toggle-collect='douse::Runtime::frame(double)' "$BUILD/douse" --headless --scene "$1" --frames "$2" \
        2>&1 >/dev/null | sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

for scene in "${SCENES[@]}"; do
    a=$(count "$scene" "$FIRST")
    b=$(count "$scene" "$LAST")
    echo "$scene: $(( (b - a) / (LAST - FIRST) )) instructions per frame"
done
