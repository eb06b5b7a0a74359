/*
 * Reads an input script, one JSON object per line, into a list of timed actions. The first
 * malformed line ends the parse with an error, so the caller gets the whole script or nothing.
 * Lines may stand in any order of frames, because the finished list is sorted.
 */
#include "game/app/DriverScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/JsonText.h"

namespace douse {
namespace {

using json = nlohmann::json;

// Limits that keep every later sum safe: a frame past a year of play at 60 a second, a point
// far off the 1080x1920 screen, a clock step of more than a century make no sense.
constexpr int64_t kMaxFrame = int64_t(60) * 86400 * 366;
constexpr double kMaxPixel = 1e5;
constexpr double kMaxSeconds = 100.0 * 366 * 86400;

// Writes out only once both coordinates have passed, so a refused point leaves it as it was.
bool readPoint(const json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2) return false;
    auto x = JsonText::numberIn(v[0], -kMaxPixel, kMaxPixel), y = JsonText::numberIn(v[1], -kMaxPixel, kMaxPixel);
    if (!x || !y) return false;
    out = {static_cast<float>(*x), static_cast<float>(*y)};
    return true;
}

}  // namespace

std::optional<DriverScript> DriverScript::parse(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    DriverScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Returns nullopt itself, so a check can set the error and leave parse() in one statement. It
    // holds lineNo by reference and so names the line being read.
    auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // Each name needs its own branch below: the last branch takes whatever is left, so a name
    // added only here would be read as seconds for a Clock action.
    static const std::vector<std::string> kActions = {"tap", "press", "move", "release", "tapObject",
                                                      "key", "background", "clock", "screen"};
    while (std::getline(in, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t\r");
        // Counting '\r' as blank lets empty lines of a file with Windows line endings be skipped
        // too.
        if (first == std::string::npos || line[first] == '#') continue;
        std::optional<json> parsed = JsonText::parse(line);
        if (!parsed || !parsed->is_object()) return fail("not a JSON object");
        json& j = *parsed;
        // contains() has to come first, because [] on a mutable object would insert a missing key.
        // The integer test refuses a frame written as 3.0.
        if (!j.contains("frame") || !j["frame"].is_number_integer() || !JsonText::numberIn(j["frame"], 0, kMaxFrame))
            return fail("\"frame\" must be a whole number from 0 to " + std::to_string(kMaxFrame));
        std::string actionName;
        int actionCount = 0;
        // Keeps the last action name seen; it is used only if the count shows it was the only one.
        for (auto& [key, value] : j.items()) {
            if (key == "frame") continue;
            if (std::find(kActions.begin(), kActions.end(), key) == kActions.end())
                return fail("unknown key \"" + key + "\"");
            actionName = key;
            ++actionCount;
        }
        if (actionCount != 1)
            return fail("expected exactly one action (tap, press, move, release, tapObject, key, background, clock, screen)");
        const json& v = j[actionName];
        ScriptAction a;
        a.frame = j["frame"].get<int64_t>();
        a.line = lineNo;
        if (actionName == "tap" || actionName == "press" || actionName == "move" || actionName == "release") {
            if (!readPoint(v, a.point))
                return fail("\"" + actionName + "\" expects [x, y] in reference pixels (at most 1e5 either way)");
            // A tap on frame 10 becomes a Press on 10, pushed here, and a Release on 11, pushed by
            // the shared line at the end. Both keep the same point and line number.
            if (actionName == "tap") {
                a.kind = ScriptAction::Kind::Press;
                script.actions.push_back(a);
                a.kind = ScriptAction::Kind::Release;
                a.frame += 1;
            } else {
                a.kind = actionName == "press" ? ScriptAction::Kind::Press
                         : actionName == "move" ? ScriptAction::Kind::Move
                                                : ScriptAction::Kind::Release;
            }
        } else if (actionName == "tapObject") {
            if (!v.is_string() || v.get<std::string>().empty()) return fail("\"tapObject\" expects an object path");
            a.kind = ScriptAction::Kind::TapObject;
            a.text = v.get<std::string>();
        } else if (actionName == "screen") {
            auto w = v.is_array() && v.size() == 2 && v[0].is_number_integer() ? JsonText::numberIn(v[0], 16, 16384) : std::nullopt;
            // Looks at v[1] only when w is set, which already proves that v is an array of two.
            auto h = w && v[1].is_number_integer() ? JsonText::numberIn(v[1], 16, 16384) : std::nullopt;
            if (!w || !h) return fail("\"screen\" expects [width, height] in pixels (16 to 16384)");
            a.kind = ScriptAction::Kind::Screen;
            a.width = static_cast<int>(*w);
            a.height = static_cast<int>(*h);
        } else if (actionName == "key") {
            if (!v.is_string() || v.get<std::string>() != "back") return fail("\"key\" supports only \"back\"");
            a.kind = ScriptAction::Kind::Key;
            a.text = "back";
        } else {
            auto seconds = JsonText::numberIn(v, 0, kMaxSeconds);
            if (!seconds) return fail("\"" + actionName + "\" expects seconds (0 up to a century)");
            a.kind = actionName == "background" ? ScriptAction::Kind::Background : ScriptAction::Kind::Clock;
            a.seconds = *seconds;
        }
        script.actions.push_back(a);
    }
    // A tap's release can be out of place: a tap on frame 5 followed by a move on frame 5 is
    // stored as 5, 6, 5 and must become 5, 5, 6. The sort must be stable, so that actions of one
    // frame keep the order of their lines.
    std::stable_sort(script.actions.begin(), script.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace douse
