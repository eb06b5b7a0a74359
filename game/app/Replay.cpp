/*
 * Carries a run's settings into a recording and back out. optionsToRecord turns them into flag and
 * value pairs, prepareReplay parses such pairs into LaunchOptions again and settles how many
 * frames to play, and writeReplayFiles then puts the data files of the Recording it returned into
 * an empty folder.
 */
#include "game/app/Replay.h"

#include <charconv>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/render/Screen.h"

namespace douse {
namespace fs = std::filesystem;

namespace {

// to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale, so the replayed clock and ad settings match to the bit.
std::string numberText(double value) {
    char buffer[48];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

// Each flag written here must also be in Recording::allowedOptions and be followed by one value,
// or parse refuses the recording.
std::vector<std::string> optionsToRecord(const LaunchOptions& o, double clockStart) {
    std::vector<std::string> out = {
        "--screen",   std::to_string(Screen::outputWidth()) + "x" + std::to_string(Screen::outputHeight()),
        "--language", AppInfo::systemLanguage(),
        "--network",  o.network,
        "--platform", o.platform,
        "--clock",    numberText(clockStart),
    };
    if (!o.startScene.empty()) out.insert(out.end(), {"--scene", o.startScene});
    const AdNetworkSettings& a = o.ads;
    // The braced list needs one element type, so the seed and the bool become doubles like the
    // rest. A fill rate of 0.5 comes out as "--ad", "fill=0.5".
    for (auto [name, value] : {std::pair{"fill", a.fillRate}, std::pair{"latency", a.loadLatencySeconds},
                               std::pair{"seed", static_cast<double>(a.seed)},
                               std::pair{"close-delay", a.interstitialCloseDelaySeconds},
                               std::pair{"video-length", a.rewardedDurationSeconds},
                               std::pair{"auto-close", a.autoCloseSeconds},
                               std::pair{"reward-after-close", a.rewardAfterClose ? 1.0 : 0.0}})
        out.insert(out.end(), {"--ad", std::string(name) + "=" + numberText(value)});
    return out;
}

// The caller's options change only once the recording and its options have both parsed; a failure
// leaves them as they were.
std::optional<Recording> prepareReplay(LaunchOptions& options, std::string& error) {
    auto text = Files::readAllText(options.replayPath);
    if (!text) {
        error = "cannot read the recording \"" + options.replayPath + "\"";
        return std::nullopt;
    }
    auto recording = Recording::parse(*text, options.replayPath, error);
    if (!recording) return std::nullopt;
    // The first entry stands in for the program name. The pointers borrow from recording->options,
    // which must stay unchanged until the parse is over.
    std::vector<const char*> argv = {"douse"};
    for (const std::string& o : recording->options) argv.push_back(o.c_str());
    auto recorded = parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!recorded) {
        error = options.replayPath + ": " + error;
        return std::nullopt;
    }
    recorded->headless = options.headless;
    // A frame count on this command line wins over the recorded one.
    recorded->frames = options.frames ? options.frames : recording->frames;
    if (!recorded->frames) {
        // Cut short (a kill): a second past the last event.
        int64_t last = recording->script.actions.empty() ? 0 : recording->script.actions.back().frame;
        // With the last event at frame 120 this plays 180 frames.
        recorded->frames = last + 60;
    }
    recorded->dataDir = options.dataDir;
    recorded->resourcesDir = options.resourcesDir;
    recorded->dumpStatePath = options.dumpStatePath;
    recorded->screenshots = options.screenshots;
    recorded->replayPath = options.replayPath;
    recorded->screenGiven = true;
    options = *recorded;
    // This is a warning, not a failure: the recording is still returned, so callers must judge
    // success by the result and not by an empty error.
    if (!recording->version.empty() && recording->version != AppInfo::version())
        error = "the recording was made by version " + recording->version + ", this is " + AppInfo::version() +
                ": it may not play the same";
    return recording;
}

bool writeReplayFiles(const Recording& recording, const fs::path& dataDirectory, std::string& error) {
    std::error_code ec;
    // A folder that does not exist yet passes; the loop below creates it.
    if (fs::exists(dataDirectory, ec) && !fs::is_empty(dataDirectory, ec)) {
        error = "a replay needs an empty data folder; \"" + dataDirectory.string() + "\" is not";
        return false;
    }
    for (const auto& [name, bytes] : recording.files) {
        const fs::path file = dataDirectory / name;
        // Names such as "data/remote.data" have a folder of their own, which must exist before the
        // write.
        if (!Files::createDirectories(file.parent_path()) || !Files::writeAllText(file, bytes)) {
            error = "cannot write \"" + file.string() + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace douse
