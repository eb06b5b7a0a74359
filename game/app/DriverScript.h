#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace douse {

// One input event of a headless run. Points are in pixels of the 1080x1920 reference screen,
// origin top left.
struct ScriptAction {
    enum class Kind { Press, Move, Release, TapObject, Key, Background, Clock, Screen };
    int64_t frame = 0;
    Kind kind = Kind::Press;
    Vec2 point;
    std::string text;     // object path (tapObject) or key name ("back")
    double seconds = 0;   // background / clock
    int width = 0, height = 0;  // screen: the new size in pixels (a window resized while recorded)
    int line = 0;         // where it came from, for messages
};

// The events of a script in the order they happen: by frame, then by line. A "tap" becomes a
// press on its frame and a release on the next, so that both edges are seen.
struct DriverScript {
    std::vector<ScriptAction> actions;

    // Parses the text of a script file. On a malformed line returns nullopt with an error that
    // names the file and the line number.
    static std::optional<DriverScript> parse(const std::string& text, const std::string& fileName,
                                             std::string& error);
};

}  // namespace douse
