#!/usr/bin/env bash
# The tests of everything that runs on more than one thread, in the ThreadSanitizer build: the
# main-thread dispatcher and the workers that post to it, background jobs and their owners'
# ends, the remote-configuration fetches, NetManager's downloads, the HTTP client's transfers,
# the ad network's callbacks and the video player's decoding thread. A race, or a thread
# writing into something already freed, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target douse_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
ctest --preset tsan -R '^(MainThreadDispatcher|BackgroundJobs|RemoteConfigClient[A-Za-z]*|NetManagerTest|HttpClient|AdNetworkTest|AdsControlQueue|VideoPlayerTest)\.'
