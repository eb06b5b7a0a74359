/*
 * Reads a JSON list of plays that are meant to lose a level, and runs one of them to see that it
 * does so in time. WrongPlayList::parse() checks each entry and leaves its content to the parsers
 * for recordings and driver scripts, so a play carries either taps or a script. checkWrongPlay()
 * feeds it to a LevelRunner and turns the result into a verdict and one line of text. The first
 * bad entry rejects the whole list, with the reason in `error`.
 */
#include "game/tools/WrongPlays.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelRunner.h"
#include "game/tools/LevelPlay.h"
#include "game/tools/PlayFeeder.h"

namespace douse {
namespace {

using nlohmann::json;

constexpr float kLongestWait = 600;  // seconds: no level is longer

}  // namespace

std::string wrongPlaysPath(const std::string& sectionName, const std::string& sceneName) {
    return "Hints/WrongPlays/" + sectionName + "/" + sceneName;
}

std::optional<WrongPlayList> WrongPlayList::parse(const std::string& text, const std::string& fileName,
                                                  std::string& error) {
    // Depth-capped: the reader below copies and dumps parts of it, which recurse.
    std::string problem;
    const std::optional<json> parsed = JsonText::parse(text, &problem);
    if (!parsed) {
        error = fileName + ": bad JSON: " + problem;
        return std::nullopt;
    }
    json j = *parsed;
    if (!j.is_object() || !j.contains("wrongPlays") || !j["wrongPlays"].is_array()) {
        error = fileName + ": expected {\"wrongPlays\": [...]}";
        return std::nullopt;
    }
    WrongPlayList list;
    for (size_t i = 0; i < j["wrongPlays"].size(); ++i) {
        const json& p = j["wrongPlays"][i];
        std::string where = fileName + ": wrong play " + std::to_string(i) + ": ";
        // Names the entry by its index from 0, so the third one is reported as "wrong play 2".
        auto fail = [&](const std::string& why) {
            error = where + why;
            return std::nullopt;
        };
        if (!p.is_object()) return fail("not an object");
        WrongPlay play;
        if (!p.contains("what") || !p["what"].is_string() || p["what"].get<std::string>().empty())
            return fail("\"what\" must say what goes wrong");
        play.what = p["what"];
        bool hasTaps = p.contains("hints"), hasScript = p.contains("script");
        // Equal flags mean that both or neither were given.
        if (hasTaps == hasScript) return fail("give either \"hints\" (taps) or \"script\" (events)");
        if (hasTaps) {
            std::string why;
            // HintBeanList::parse() takes text, so the array is wrapped in an object of its own
            // and written out again.
            auto steps = HintBeanList::parse(json{{"hints", p["hints"]}}.dump(), why);
            if (!steps) return fail("\"hints\": " + why);
            play.taps = steps->hints;
        } else {
            if (!p["script"].is_array()) return fail("\"script\" must be a list of script events");
            std::string lines, why;
            // dump() without an indent writes no line feeds, so each event becomes exactly one
            // line of the script text.
            for (const json& event : p["script"]) lines += event.dump() + "\n";
            play.script = DriverScript::parse(lines, where + "script event", why);
            if (!play.script) {
                // The parser was given the entry's place as its file name, so `why` is passed on
                // without fail() putting the place in front.
                error = why;
                return std::nullopt;
            }
        }
        if (p.contains("endsWithin")) {
            // Zero is refused, while 600 itself is accepted.
            if (!p["endsWithin"].is_number() || !(p["endsWithin"].get<double>() > 0) ||
                p["endsWithin"].get<double>() > kLongestWait)
                return fail("\"endsWithin\" must be level seconds from 0 to 600");
            play.endsWithin = p["endsWithin"].get<float>();
        }
        // A misspelt "endWithin" is thus an error, instead of leaving the play with the default
        // limit unnoticed.
        for (auto& [key, value] : p.items())
            if (key != "what" && key != "hints" && key != "script" && key != "endsWithin")
                return fail("unknown field \"" + key + "\"");
        list.plays.push_back(std::move(play));
    }
    return list;
}

bool checkWrongPlay(LevelRunner& runner, const std::string& scene, const WrongPlay& play, float levelSeconds,
                    std::string& line, LevelRunResult* out) {
    // A play without its own endsWithin has the whole levelSeconds to lose.
    float limit = play.endsWithin.value_or(levelSeconds);
    LevelRunResult r;
    if (play.script) {
        // A tapObject names its object by path, found when the tap comes.
        LevelPlay events = LevelPlay::fromScript(*play.script);
        PlayFeeder feeder(events, true);
        r = runner.runInput(scene, feeder, events.lastInputSeconds());
    } else {
        r = runner.run(scene, play.taps);
    }
    // Handed out before the verdict, so the caller has the run's details for a failed check too.
    if (out) *out = r;
    bool ended = (r.retryShown || r.exploded) && !r.won;
    // The extra 0.001 s absorbs rounding: with a limit of 5 s, 5.0005 passes and 5.01 does not. A
    // reported problem fails the check even when the level was lost, since the play did not go as
    // written.
    bool ok = ended && r.levelTime <= limit + 1e-3f && r.problem.empty();
    char within[64];
    std::snprintf(within, sizeof within, "%.1f s", limit);
    // The order of the cases matters: a problem is named before the outcome it may have caused,
    // and the last case is left with a loss that came too late.
    line = "wrong play \"" + play.what + "\": ";
    if (ok) line += describeRun(r);
    else if (!r.problem.empty()) line += "FAILED: " + r.problem;
    else if (r.won) line += "FAILED: it wins";
    else if (!ended) line += "FAILED: " + describeRun(r) + ", nothing ended it within " + within;
    else line += "FAILED: " + describeRun(r) + ", later than " + within;
    return ok;
}

}  // namespace douse
