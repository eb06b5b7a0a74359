#!/usr/bin/env bash
# Plays the real window as a player would. Under a virtual X display the game starts for a
# returning player; xdotool clicks Home's levels button, the first section, level 1 and then
# the piece that wins level 1. Every click is a quick one (press and release at once, inside
# one frame), the click that used to be lost. The run passes when the game's analytics log the
# level started from the level list and won. Usage: scripts/window_smoke.sh [path/to/douse]
set -euo pipefail
cd "$(dirname "$0")/.."
douse="$(realpath "${1:-build/dev/douse}")"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "window smoke: $tool is missing (bash scripts/setup.sh)" >&2; exit 2; }
done
[ -x "$douse" ] || { echo "window smoke: no game at $douse" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
version="$(sed -n 's/^project(douse VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
# A returning player (a stored version) who claimed today's daily reward: Home opens, with no
# dialog over it.
python3 - "$work/prefs.json" "$version" <<'PY'
import json, sys, time
today = int((time.time() - time.timezone + (3600 if time.localtime().tm_isdst > 0 else 0)) // 86400)
entries = {"version": {"string": sys.argv[2]}, "LastDailyRewardClaim": {"int": today}}
json.dump({"version": 1, "entries": entries}, open(sys.argv[1], "w"))
PY

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -euo pipefail
douse="$1"; data="$2"
SDL_AUDIODRIVER=dummy "$douse" --data-dir "$data" --screen 540x960 >"$data/out.txt" 2>&1 &
game=$!
finish() { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; }
trap finish EXIT
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Douse$' | head -n 1)"
# Reference pixels (the 1080x1920 layout) to the 540x960 window's pixels.
click() {
  xdotool mousemove --window "$window" $(( $1 / 2 )) $(( $2 / 2 ))
  sleep 0.2
  xdotool click 1
}
logged() { grep -q "\"name\": \"level_0_0\", \"params\": {\"status\": \"$1\"}" "$data/analytics.jsonl" 2>/dev/null; }
wait_for() {  # STATUS SECONDS
  for _ in $(seq $(( $2 * 10 ))); do logged "$1" && return 0; sleep 0.1; done
  return 1
}
sleep 6                 # the splash and the loading scene, then Home
click 540 1090          # Home: the levels button
sleep 4
click 540 480           # the section list: the first section
sleep 4
click 280 740           # the level list: level 1
wait_for play 5 || { echo "window smoke: level 1 did not start from the level list" >&2; exit 1; }
sleep 4                 # the level comes in under the cover
click 540 960           # level 1: the plank between the shower and the man
wait_for success 15 || { echo "window smoke: level 1 was not won" >&2; exit 1; }
echo "window smoke: Home, the section list, the level list and level 1 played and won in the window"
PLAY
status=0
xvfb-run -a -s "-screen 0 1280x1280x24" bash "$work/play.sh" "$douse" "$work" || status=$?
if [ "$status" -ne 0 ]; then
  echo "window smoke: the game said:" >&2
  sed 's/^/  /' "$work/out.txt" "$work/douse.log" 2>/dev/null | tail -n 20 >&2 || true
fi
exit "$status"
