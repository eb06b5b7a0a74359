#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=asan (or tsan) runs the same tests in a
# sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-dev}"
bash scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
# Rope segments are built into the scenes ahead of time; a rope whose settings changed since
# its last build fails here.
python3 tools/build_rope.py --check content/Scenes/*.json | { grep -v "up to date" || true; }
# Every level must be won by its own recording, and not without a tap.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "./build/$PRESET/douse" --validate-levels
# The real window on a virtual display, clicked through Home, the lists and level 1 as a player
# clicks it.
bash scripts/window_smoke.sh "./build/$PRESET/douse"
# The Debian package: what it holds, and the game unpacked from it runs from any folder.
bash scripts/package.sh "build/$PRESET" >/dev/null
ctest --preset "$PRESET"
