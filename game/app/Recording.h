#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/app/DriverScript.h"

namespace douse {

// A run recorded by RunRecorder, read back for `douse --replay`: the launch options it ran
// with, the data files it started from, how many frames it ran (or the frame it crashed in) and
// its events. The events are a driver script; the other lines are comments to the driver.
//
//   # version 1.0.1
//   # options ["--screen", "540x960", "--language", "English", "--clock", "1712345678.25", ...]
//   # file prefs.json eyJlbnRyaWVzIjoge...        (base64)
//   {"frame": 120, "press": [540, 1210.5]}
//   ...
//   # end after 2400 frames                      (or: # crashed before frame 2311)
struct Recording {
    std::string version;
    std::vector<std::string> options;  // only the flags a recording may carry
    std::vector<std::pair<std::string, std::string>> files;  // data-folder files and their bytes
    std::optional<int64_t> frames;  // how many frames to play, when the recording says
    bool crashed = false;
    DriverScript script;

    // The flags a recording may set; anything else (a data folder, a tool) is refused.
    static const std::vector<std::string>& allowedOptions();

    // nullopt with an error naming the file and line for a recording that is not one of ours.
    static std::optional<Recording> parse(const std::string& text, const std::string& fileName, std::string& error);
};

}  // namespace douse
