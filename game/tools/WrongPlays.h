#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/app/DriverScript.h"
#include "game/hints/HintBean.h"

namespace douse {

class LevelRunner;
struct LevelRunResult;

// A wrong way to play a level, after which it can no longer be won: the attempt must end, by
// the retry countdown or by the man blowing up (the fail dialog), within `endsWithin` level
// seconds of the load (by default within the level's time), never by leaving the player to
// watch a man who cannot be saved.
struct WrongPlay {
    std::string what;
    std::vector<HintBean> taps;           // in the recording's step form, or
    std::optional<DriverScript> script;   // a script's events (drags)
    std::optional<float> endsWithin;
};

// "Hints/WrongPlays/<section>/<scene>": a level's wrong plays, beside its recording.
//   {"wrongPlays": [{"what": "...", "hints": [{"time": 1, "index": 1}], "endsWithin": 9},
//                   {"what": "...", "script": [{"frame": 30, "press": [751, 1460]}, ...]}]}
std::string wrongPlaysPath(const std::string& sectionName, const std::string& sceneName);

struct WrongPlayList {
    std::vector<WrongPlay> plays;
    // nullopt, with the file, the play and the field in `error`, when the text is not of that form.
    static std::optional<WrongPlayList> parse(const std::string& text, const std::string& fileName, std::string& error);
};

// Plays it on the scene (the current level) and says how it ended; `line` describes it for a
// report. False when it was won, was not ended in time, or a step could not be performed.
bool checkWrongPlay(LevelRunner& runner, const std::string& scene, const WrongPlay& play, float levelSeconds,
                    std::string& line, LevelRunResult* result = nullptr);

}  // namespace douse
