/*
 * Turns a level's measurements into JSON text and back, and combines parts measured separately
 * into one record. toJson writes the text, fromJson rebuilds the facts from it, and merge adds
 * them to a running total, choosing what to take by the other side's part tag. Matching key names
 * are what links writer and reader, and a missing key quietly reads as its default, so a new
 * member needs its place in toJson, fromJson and merge alike.
 */
#include "game/tools/LevelFacts.h"

#include <nlohmann/json.hpp>

namespace douse {
namespace {

using nlohmann::json;

json windowJson(const TimingWindow& w) { return {{"what", w.what}, {"early", w.early}, {"late", w.late}}; }

// A missing key gives an empty name or 0 frames; a value of the wrong type, or a j that is no
// object, throws and is caught in fromJson.
TimingWindow windowFrom(const json& j) {
    return {j.value("what", std::string()), j.value("early", 0), j.value("late", 0)};
}

// An unset optional is written as null, so that "not measured" stays distinct from false or 0 when
// optionalFrom reads it back.
template <class T>
json optionalJson(const std::optional<T>& v) {
    return v ? json(*v) : json(nullptr);
}

template <class T>
std::optional<T> optionalFrom(const json& j, const char* key) {
    // The contains test must come first, as operator[] on a const json needs the key to exist. A
    // missing key and a null both read as unset.
    if (!j.contains(key) || j[key].is_null()) return std::nullopt;
    return j[key].get<T>();
}

}  // namespace

std::string LevelFacts::toJson() const {
    json alonesJson = json::array();
    for (auto& w : alone) alonesJson.push_back(windowJson(w));
    json j = {
        {"part", static_cast<int>(part)}, {"scene", scene}, {"section", section}, {"sectionTitle", sectionTitle},
        {"levelNumber", levelNumber}, {"sectionLevels", sectionLevels}, {"uses", uses}, {"tappable", tappable},
        {"movable", movable}, {"generators", generators}, {"solutionSource", solutionSource}, {"problem", problem},
        {"taps", taps}, {"drags", drags}, {"solutionWon", solutionWon}, {"solutionStars", solutionStars},
        {"solutionFuse", solutionFuse}, {"time3", time3}, {"time2", time2}, {"time1", time1},
        {"randomTries", randomTries}, {"randomWins", randomWins}, {"randomThreeStarWins", randomThreeStarWins},
        {"tapAllWins", optionalJson(tapAllWins)}, {"tapAllReverseWins", optionalJson(tapAllReverseWins)},
        {"together", together ? windowJson(*together) : json(nullptr)}, {"alone", alonesJson},
        {"aloneMeasured", aloneMeasured}, {"slowMeasured", slowMeasured}, {"slowStars", optionalJson(slowStars)},
        {"decisionsMeasured", decisionsMeasured}, {"necessary", necessary}, {"whichDecisions", whichDecisions},
        {"whereDecisions", whereDecisions}, {"orderDecisions", orderDecisions}, {"whenDecisions", whenDecisions}, {"harmfulDecoys", harmfulDecoys},
        {"harmlessDecoys", harmlessDecoys}, {"simulatedSeconds", simulatedSeconds},
    };
    // With no indent given, dump writes a single line, and line breaks inside strings come out
    // escaped.
    return j.dump();
}

std::optional<LevelFacts> LevelFacts::fromJson(const std::string& text, std::string& error) {
    // With exceptions off, bad syntax yields a discarded value, which the is_object test refuses
    // along with arrays, numbers and plain strings.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // value() throws when a key is there with the wrong type, such as a text for "taps"; the catch
    // turns that into the error text and the half-filled f is dropped.
    try {
        LevelFacts f;
        int part = j.value("part", 0);
        // The range test keeps the cast inside the enum: 4 gives Random, while 5 or -1 falls back
        // to Base. It relies on Random staying the last enumerator.
        f.part = part >= 0 && part <= static_cast<int>(Part::Random) ? static_cast<Part>(part) : Part::Base;
        f.scene = j.value("scene", "");
        f.section = j.value("section", "");
        f.sectionTitle = j.value("sectionTitle", "");
        f.levelNumber = j.value("levelNumber", 0);
        f.sectionLevels = j.value("sectionLevels", 0);
        f.uses = j.value("uses", std::vector<std::string>{});
        f.tappable = j.value("tappable", std::vector<std::string>{});
        f.movable = j.value("movable", std::vector<std::string>{});
        f.generators = j.value("generators", 0);
        f.solutionSource = j.value("solutionSource", "");
        f.problem = j.value("problem", "");
        f.taps = j.value("taps", 0);
        f.drags = j.value("drags", 0);
        f.solutionWon = j.value("solutionWon", false);
        f.solutionStars = j.value("solutionStars", 0);
        f.solutionFuse = j.value("solutionFuse", 0.0f);
        f.time3 = j.value("time3", 0.0f);
        f.time2 = j.value("time2", 0.0f);
        f.time1 = j.value("time1", 0.0f);
        f.randomTries = j.value("randomTries", 0);
        f.randomWins = j.value("randomWins", 0);
        f.randomThreeStarWins = j.value("randomThreeStarWins", 0);
        f.tapAllWins = optionalFrom<bool>(j, "tapAllWins");
        f.tapAllReverseWins = optionalFrom<bool>(j, "tapAllReverseWins");
        // toJson writes null for an unmeasured window, which is no object and so leaves the
        // optional unset.
        if (j.contains("together") && j["together"].is_object()) f.together = windowFrom(j["together"]);
        for (auto& w : j.value("alone", json::array())) f.alone.push_back(windowFrom(w));
        f.aloneMeasured = j.value("aloneMeasured", false);
        f.slowMeasured = j.value("slowMeasured", false);
        f.slowStars = optionalFrom<int>(j, "slowStars");
        f.decisionsMeasured = j.value("decisionsMeasured", false);
        f.necessary = j.value("necessary", 0);
        f.whichDecisions = j.value("whichDecisions", 0);
        f.whereDecisions = j.value("whereDecisions", 0);
        f.orderDecisions = j.value("orderDecisions", 0);
        f.whenDecisions = j.value("whenDecisions", 0);
        f.harmfulDecoys = j.value("harmfulDecoys", std::vector<std::string>{});
        f.harmlessDecoys = j.value("harmlessDecoys", std::vector<std::string>{});
        f.simulatedSeconds = j.value("simulatedSeconds", 0.0);
        return f;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Members of o that belong to another part are ignored, so their defaults cannot wipe out what an
// earlier merge brought. The receiver's own part tag stays as it is.
void LevelFacts::merge(const LevelFacts& o) {
    simulatedSeconds += o.simulatedSeconds;
    if (problem.empty()) problem = o.problem;
    if (scene.empty()) scene = o.scene;
    switch (o.part) {
        // Plain overwrites: a second Base part would replace the first, whereas Alone and Random
        // parts accumulate.
        case Part::Base:
            section = o.section;
            sectionTitle = o.sectionTitle;
            levelNumber = o.levelNumber;
            sectionLevels = o.sectionLevels;
            uses = o.uses;
            tappable = o.tappable;
            movable = o.movable;
            generators = o.generators;
            solutionSource = o.solutionSource;
            taps = o.taps;
            drags = o.drags;
            solutionWon = o.solutionWon;
            solutionStars = o.solutionStars;
            solutionFuse = o.solutionFuse;
            time3 = o.time3;
            time2 = o.time2;
            time1 = o.time1;
            tapAllWins = o.tapAllWins;
            tapAllReverseWins = o.tapAllReverseWins;
            slowMeasured = o.slowMeasured;
            slowStars = o.slowStars;
            break;
        case Part::Decisions:
            decisionsMeasured = o.decisionsMeasured;
            necessary = o.necessary;
            whichDecisions = o.whichDecisions;
            whereDecisions = o.whereDecisions;
            orderDecisions = o.orderDecisions;
            whenDecisions = o.whenDecisions;
            harmfulDecoys = o.harmfulDecoys;
            harmlessDecoys = o.harmlessDecoys;
            break;
        case Part::Together: together = o.together; break;
        case Part::Alone:
            // Appended in the order of the merges, so the steps stand in solution order only when
            // their parts are merged in that order.
            alone.insert(alone.end(), o.alone.begin(), o.alone.end());
            aloneMeasured = aloneMeasured || o.aloneMeasured;
            break;
        case Part::Random:
            randomTries += o.randomTries;
            randomWins += o.randomWins;
            randomThreeStarWins += o.randomThreeStarWins;
            break;
    }
}

}  // namespace douse
