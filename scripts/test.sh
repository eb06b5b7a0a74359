#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=asan (or tsan) runs the same tests in a
# sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-dev}"
bash scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
# Every level must be won by its own recording, and not without a tap.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "./build/$PRESET/douse" --validate-levels
ctest --preset "$PRESET"
