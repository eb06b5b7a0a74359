#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=asan (or tsan) runs the same tests in a
# sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-dev}"
bash scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
ctest --preset "$PRESET"
