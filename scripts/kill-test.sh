#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it plays levels, for SECONDS (default 300),
# and checks after every kill that the save survived: prefs.json still loads, nothing was set
# aside as corrupt, and no progress already on disk was lost (stars and unlocked levels never go
# down). Each run plays a random level's shipped solution headless with one data folder kept
# across runs, so wins (stored the moment a level is won) pile up as a player's would.
#
#   bash scripts/kill-test.sh          # five minutes
#   bash scripts/kill-test.sh 3600     # an hour
#
# Prints one line per hundred runs and a summary; exit code 1 at the first damaged save (its
# data folder is kept in build/kill-test/ for a look).
set -euo pipefail
cd "$(dirname "$0")/.."

DURATION="${1:-300}"
bash scripts/setup.sh
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
cmake --preset dev >/dev/null
cmake --build --preset dev >/dev/null

GAME=build/dev/douse
WORK=build/kill-test
rm -rf "$WORK"
mkdir -p "$WORK/data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

mapfile -t LEVELS < <(python3 tools/level_scenes.py)

# Progress on disk as "key value" lines (stars and unlock values), or "BROKEN reason".
progress() {
  python3 - "$WORK/data" <<'EOF'
import json, os, sys
d = sys.argv[1]
if any(n.startswith("prefs.json.corrupt-") for n in os.listdir(d)):
    print("BROKEN a corrupt copy was set aside"); sys.exit()
path = os.path.join(d, "prefs.json")
if not os.path.exists(path): sys.exit()
try:
    doc = json.load(open(path))
    entries = doc["entries"]
    assert doc["version"] == 1
except Exception as e:
    print("BROKEN prefs.json does not load:", e); sys.exit()
for key, entry in sorted(entries.items()):
    if key.startswith("levelStar_") or key.startswith("unlockLevel_") or key == "LevelPassed":
        print(key, entry.get("int", 0))
EOF
}

# Fails when a value of the earlier progress is higher than now (or gone).
lost_progress() {
  python3 - "$1" "$2" <<'EOF'
import sys
def read(text):
    return dict((l.split()[0], int(l.split()[1])) for l in text.splitlines() if l.strip())
before, after = read(sys.argv[1]), read(sys.argv[2])
lost = [k for k, v in before.items() if after.get(k, 0) < v]
if lost: print("lost:", ", ".join(lost))
EOF
}

end=$((SECONDS + DURATION))
runs=0 kills=0 finished=0
before=""
while [ $SECONDS -lt $end ]; do
  level=${LEVELS[RANDOM % ${#LEVELS[@]}]}
  "$GAME" --headless --play-solution --scene "$level" --frames 600 --data-dir "$WORK/data" \
    >"$WORK/last-run.txt" 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 300)))"  # a run takes about a quarter of a second
  if kill -9 "$pid" 2>/dev/null; then kills=$((kills + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true
  runs=$((runs + 1))
  now=$(progress)
  if [[ "$now" == BROKEN* ]]; then
    echo "run $runs ($level): ${now#BROKEN }; data folder kept in $WORK/data" >&2
    exit 1
  fi
  lost=$(lost_progress "$before" "$now")
  if [ -n "$lost" ]; then
    echo "run $runs ($level): $lost; data folder kept in $WORK/data" >&2
    exit 1
  fi
  before="$now"
  if [ $((runs % 100)) -eq 0 ]; then
    echo "$runs runs: $kills killed, $finished finished, $(grep -c '^levelStar_' <<<"$now" || true) levels won on disk"
  fi
done
echo "kill test: $runs runs in ${DURATION} s, $kills killed mid-run, $finished finished; the save survived every kill," \
     "$(grep -c '^levelStar_' <<<"$before" || true) levels won on disk"
