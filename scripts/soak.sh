#!/usr/bin/env bash
# Soaks the game under AddressSanitizer and UndefinedBehaviorSanitizer for SECONDS (default
# 600): every level in turn, again and again, each run with random taps and drags (a new seed
# every run) for 1200 frames. A run that crashes, reports a memory or undefined-behaviour error
# or exits with an error is kept in build/soak/failures/ with its script, so it can be replayed
# (`build/asan/douse --headless --scene LEVEL --frames 1200 --script FILE`).
#
#   bash scripts/soak.sh            # ten minutes
#   JOBS=4 bash scripts/soak.sh 3600
#
# Prints a line per pass over the levels and a summary; exit code 1 when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

DURATION="${1:-600}"
JOBS="${JOBS:-2}"
FRAMES=1200
bash scripts/setup.sh
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
cmake --preset asan >/dev/null
cmake --build --preset asan >/dev/null

GAME=build/asan/douse
WORK=build/soak
rm -rf "$WORK"
mkdir -p "$WORK/runs" "$WORK/failures"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"

mapfile -t LEVELS < <(python3 tools/level_scenes.py)

# A script of random taps and drags over the reference screen, from a seed.
random_script() {
  python3 - "$1" "$FRAMES" <<'EOF'
import json, random, sys
rng, frames = random.Random(int(sys.argv[1])), int(sys.argv[2])
events = []
for _ in range(rng.randint(3, 14)):
    f = rng.randrange(0, frames - 40)
    x, y = rng.uniform(0, 1080), rng.uniform(0, 1920)
    if rng.random() < 0.7:
        events.append((f, {"tap": [round(x), round(y)]}))
    else:
        events.append((f, {"press": [round(x), round(y)]}))
        for step in range(1, 6):
            events.append((f + step * 4, {"move": [round(x + rng.uniform(-300, 300)), round(y + rng.uniform(-300, 300))]}))
        events.append((f + 24, {"release": [round(x), round(y)]}))
if rng.random() < 0.2: events.append((rng.randrange(frames), {"key": "back"}))
for f, action in sorted(events, key=lambda e: e[0]):
    print(json.dumps({"frame": f, **action}))
EOF
}

# One run; prints "ok" or the reason it failed (and keeps its files).
soak_run() {
  local level="$1" seed="$2"
  local script="$WORK/runs/$level-$seed.txt" err="$WORK/runs/$level-$seed.err"
  random_script "$seed" >"$script"
  local status=0
  "$GAME" --headless --scene "$level" --frames "$FRAMES" --script "$script" >/dev/null 2>"$err" || status=$?
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$err"; then
    cp "$script" "$err" "$WORK/failures/"
    echo "FAILED $level seed $seed (exit $status): $(grep -m1 -E 'ERROR:|runtime error:' "$err" || tail -n 1 "$err")"
  else
    echo ok
  fi
  rm -f "$script" "$err"
}

end=$((SECONDS + DURATION))
seed=1 runs=0 failed=0 pass=0
while [ $SECONDS -lt $end ]; do
  pass=$((pass + 1))
  for ((i = 0; i < ${#LEVELS[@]} && SECONDS < end; i += JOBS)); do
    pids=()
    for ((j = i; j < i + JOBS && j < ${#LEVELS[@]}; ++j)); do
      soak_run "${LEVELS[j]}" "$seed" >"$WORK/runs/result-$j" &
      pids+=($!)
      seed=$((seed + 1))
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
    for ((j = i; j < i + JOBS && j < ${#LEVELS[@]}; ++j)); do
      runs=$((runs + 1))
      result=$(cat "$WORK/runs/result-$j")
      if [ "$result" != ok ]; then
        failed=$((failed + 1))
        echo "$result"
      fi
    done
  done
  echo "pass $pass: $runs runs, $((runs * FRAMES)) frames, $failed failed"
done
echo "soak: $runs runs of $FRAMES frames ($((runs * FRAMES)) frames) over ${#LEVELS[@]} levels in ${DURATION} s, $failed failed" \
     "$( [ "$failed" -gt 0 ] && echo "(see $WORK/failures)")"
[ "$failed" -eq 0 ]
