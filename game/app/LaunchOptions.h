#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdNetworkSettings.h"

namespace douse {

struct ScreenshotRequest {
    int64_t frame = 0;
    std::string path;
};

// What the command line asked for. Defaults give a windowed game with the player's own save.
struct LaunchOptions {
    bool headless = false;
    std::string dataDir;        // empty: per-user data directory (windowed) or a temporary one (headless)
    std::string resourcesDir;   // empty: the content built beside the binary
    std::string scriptPath;
    std::optional<int64_t> frames;
    std::optional<double> clock;  // local epoch seconds
    std::string language;         // empty: from the system locale
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;
    std::string network = "wifi";
    std::optional<std::string> remoteConfigUrl;  // --remote-config URL ("" for the local file)
    std::string platform = "Android";
    std::string dumpStatePath;
    std::vector<ScreenshotRequest> screenshots;
    std::string startScene;  // empty: the game's first scene
    bool validateLevels = false;  // replay every level's recording and report (implies headless)
    std::string renderPreviewsDir;  // write level previews and section pictures here (implies headless)
    std::string checkLevel;       // --check-level SCENE_OR_FILE (implies headless)
    bool recordHint = false;      // --record-hint: run --script on --scene, write the recording
    std::string hintFromLog;      // --hint-from-log LOG: the recorder's log lines to a recording
    std::string outPath;          // --out FILE for --record-hint and --hint-from-log (empty: standard output)
    bool playSolution = false;    // --play-solution: feed --scene's shipped solution as input
    std::string replayPath;       // --replay FILE: play a recorded run again
    bool frameStats = false;      // --frame-stats: at exit, frames run, drawn and idle, CPU share
    std::string windowDrawing;    // --window-drawing auto|gpu|software (empty: $DOUSE_WINDOW_DRAWING, else auto)
    bool levelReport = false;     // --level-report [--scene LEVEL]: measure levels against the depth, timing and star rules
    int tries = 60;               // --tries N: random plays per level for --level-report
    std::string exceptionsPath;   // --exceptions FILE: levels allowed to break rules for now
    std::optional<int> jobs;      // --jobs N: processes for the level tools (default: one per core)
    bool worker = false;          // --worker: a level tool's worker process, answering jobs on stdin
    AdNetworkSettings ads;   // --ad NAME=VALUE
    bool help = false;
};

// Parses argv. On a bad flag returns nullopt and sets error to a message for the user.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv, std::string& error);

std::string launchUsage();

// The flags a worker process of a level tool (`toolFlag`, such as "--validate-levels") needs to
// play levels exactly as this process would: the content, language, screen, platform, network
// and clock. Saves are never shared: each worker has a temporary data folder of its own.
std::vector<std::string> workerArguments(const LaunchOptions& options, const std::string& toolFlag);

}  // namespace douse
