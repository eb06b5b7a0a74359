#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the game
# (for example --headless --frames 600 --screenshot 300:shot.png).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target douse douse_previews
exec ./build/dev/douse "$@"
