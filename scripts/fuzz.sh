#!/usr/bin/env bash
# Runs the in-process fuzz targets, each for SECONDS (default 60), one after the other (JOBS=N
# runs N at once). The corpus each target grows is kept in build/fuzz/corpus/<target> for the
# next run; inputs that crash are written to build/fuzz/findings/<target>/. Seeds come from our
# own content (scenes, templates, texts, recordings, scripts) and fuzz/seeds/.
#
#   bash scripts/fuzz.sh                 # every target for a minute
#   bash scripts/fuzz.sh 3600 scene      # one target for an hour
#   RUNS=10000000 bash scripts/fuzz.sh 0 prefs      # a number of executions instead of a time
#   RUNS=10000000 JOBS=6 bash scripts/fuzz.sh 3600  # ten million each, none past an hour
#
# One line per target: executions, corpus size and "ok" or the finding. Exit code 1 when a
# target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:-60}"
shift || true
ALL_TARGETS=(prefs remote_data remote_config banner_list section_config localization scene sprite_settings
             animator hint_recording hint_log level_tools driver_script http_response video)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL_TARGETS[@]}")
JOBS="${JOBS:-1}"
RUNS="${RUNS:-}"

bash scripts/setup.sh
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

BUILD=build/fuzz
CONTENT=content

# The seeds of one target: files of our content, then the hand-made ones.
seed_files() {
  case "$1" in
    prefs|remote_data|remote_config|hint_log) ;;
    banner_list) echo "$CONTENT"/BannerConfig/bannerConfig.txt ;;
    section_config) echo "$CONTENT"/LevelConfig/sectionConfig.txt ;;
    localization) ls "$CONTENT"/Localization/Text/* ;;
    scene) find "$CONTENT"/Scenes "$CONTENT"/Templates -name '*.json' ;;
    sprite_settings) find "$CONTENT"/Art -name '*.sprite.json' ;;
    animator) ls "$CONTENT"/Anims/*.json ;;
    hint_recording) find "$CONTENT"/Hints/Release -name '*.json' ;;
    level_tools) find "$CONTENT"/Hints/WrongPlays -type f; echo tools/level-report-exceptions.txt ;;
    driver_script) find "$CONTENT"/Hints/Solutions -name '*.txt' ;;
    http_response) ;;
    video) ls tests/fixtures/video/* ;;
    *) echo "unknown fuzz target: $1" >&2; return 1 ;;
  esac
  if [ -d "fuzz/seeds/$1" ]; then find "fuzz/seeds/$1" -type f; fi
}

uses_json_dictionary() {
  case "$1" in
    banner_list|localization|hint_log|http_response|video) return 1 ;;
    *) return 0 ;;
  esac
}

run_target() {
  local target="$1"
  local seeds="$BUILD/seeds/$target" corpus="$BUILD/corpus/$target" findings="$BUILD/findings/$target"
  local log="$BUILD/logs/$target.log"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings" "$BUILD/logs"
  local n=0
  while IFS= read -r file; do
    cp "$file" "$seeds/$n-$(basename "$file")"
    n=$((n + 1))
  done < <(seed_files "$target")
  local args=(-timeout=30 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
  if [ -n "$RUNS" ]; then args+=(-runs="$RUNS"); fi
  if [ "$SECONDS_EACH" -gt 0 ]; then args+=(-max_total_time="$SECONDS_EACH"); fi
  if uses_json_dictionary "$target"; then args+=(-dict=fuzz/json.dict); fi
  local status=0
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BUILD/fuzz/fuzz_$target" "${args[@]}" "$corpus" "$seeds" \
    >"$log" 2>&1 || status=$?
  local executions size
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  size=$(find "$corpus" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    printf '%-15s %12s executions, corpus %6d, ok\n' "$target" "${executions:-?}" "$size"
  else
    local what
    what=$(grep -m1 -E 'ERROR: |runtime error: |==ERROR|deadly signal|Test unit written' "$log" || echo "exit $status")
    printf '%-15s %12s executions, corpus %6d, FOUND: %s (log %s)\n' "$target" "${executions:-?}" "$size" "$what" "$log"
    return 1
  fi
}

failed=0
pids=()
for target in "${TARGETS[@]}"; do
  if [ "$JOBS" -le 1 ]; then
    run_target "$target" || failed=1
  else
    run_target "$target" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$JOBS" ]; then
      # The next target starts as soon as any one ends.
      wait -n "${pids[@]}" || failed=1
      still=()
      for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && still+=("$pid"); done
      pids=("${still[@]}")
    fi
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
