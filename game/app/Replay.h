#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/app/LaunchOptions.h"
#include "game/app/Recording.h"

namespace douse {

// The launch options a windowed run is recorded with, as a command line: the screen, the device
// language, network and platform, the clock it started at, the scene and the ad network.
std::vector<std::string> optionsToRecord(const LaunchOptions& options, double clockStart);

// Turns `--replay FILE` into the run it recorded: the recording's options over the defaults,
// with this command line's --headless, --frames, --data-dir, --resources, --dump-state and
// --screenshot kept, and the recording as the script. nullopt, with a message, when the file
// is not a recording.
std::optional<Recording> prepareReplay(LaunchOptions& options, std::string& error);

// Writes the data files the recorded run started from into dataDirectory, which must be empty
// (a replay never writes over a save). False with a message otherwise.
bool writeReplayFiles(const Recording& recording, const std::filesystem::path& dataDirectory, std::string& error);

}  // namespace douse
