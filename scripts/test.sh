#!/usr/bin/env bash
# Sets up, builds and runs every test. PRESET=asan (or tsan) runs the same tests in a
# sanitizer build. LEVEL_JOBS=N runs the level tools on N processes instead of every core (a
# shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-dev}"
bash scripts/setup.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
# Rope segments are built into the scenes ahead of time; a rope whose settings changed since
# its last build fails here.
python3 tools/build_rope.py --check content/Scenes/*.json | { grep -v "up to date" || true; }
# Every level must be won by its own recording, and not without a tap; its wrong plays must end
# the attempt in time. The levels run on all cores.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "./build/$PRESET/douse" --validate-levels ${LEVEL_JOBS:+--jobs "$LEVEL_JOBS"}
# Every level against the depth, timing and star rules (docs/level-design.md); the levels in
# tools/level-report-exceptions.txt may break the rules listed there until they are reworked.
# The rules are about content, not memory: only the dev build runs it (its code runs under the
# sanitizers in the tests).
if [ "$PRESET" = dev ]; then
  report="build/$PRESET/level-report.txt"
  if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "./build/$PRESET/douse" --level-report ${LEVEL_JOBS:+--jobs "$LEVEL_JOBS"} \
      --exceptions tools/level-report-exceptions.txt >"$report"; then
    cat "$report"
    echo "level report: a level breaks a rule the exceptions file does not excuse (see above)"
    exit 1
  fi
  sed -n '/^Summary/,$p' "$report"
fi
# The real window on a virtual display, clicked through Home, the lists and level 1 as a player
# clicks it.
bash scripts/window_smoke.sh "./build/$PRESET/douse"
# The Debian package: what it holds, and the game unpacked from it runs from any folder.
bash scripts/package.sh "build/$PRESET" >/dev/null
ctest --preset "$PRESET"
