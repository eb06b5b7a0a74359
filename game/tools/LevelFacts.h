#pragma once
#include <optional>
#include <string>
#include <vector>

namespace douse {

// How far one shift of a solution's timing may go and still win, in frames (0..kMaxShift each
// way; kMaxShift means "at least that far").
struct TimingWindow {
    std::string what;  // "all taps together", or the gesture ("tap lid", "drag block")
    int early = 0;
    int late = 0;
};

// What the level report measured of one level. The parts are measured separately (in worker
// processes, as jobs) and merged; each part fills only its own members.
struct LevelFacts {
    enum class Part { Base, Decisions, Together, Alone, Random };
    Part part = Part::Base;  // which part these facts hold

    // Where it stands and what it is made of.
    std::string scene;
    std::string section;        // the section's name (its resource folder)
    std::string sectionTitle;   // as a player reads it, in English
    int levelNumber = 0;        // 1.. in its section; 0 when it is not in the catalogue
    int sectionLevels = 0;
    std::vector<std::string> uses;  // mechanisms and props, by the names of docs/mechanisms.md and docs/props.md
    std::vector<std::string> tappable, movable;  // piece names, in the hint player's order
    int generators = 0;

    // The solution.
    std::string solutionSource;  // its file
    std::string problem;         // why the level could not be measured (it does not load, the solution does not win)
    int taps = 0, drags = 0;
    bool solutionWon = false;
    int solutionStars = 0;
    float solutionFuse = 0;  // seconds of fuse burnt at the win
    float time3 = 0, time2 = 0, time1 = 0;

    // Random play.
    int randomTries = 0, randomWins = 0, randomThreeStarWins = 0;

    // Tapping every tappable piece at once, in tree order and in reverse.
    std::optional<bool> tapAllWins, tapAllReverseWins;

    // Timing tolerance: all gestures together, then each alone.
    std::optional<TimingWindow> together;
    std::vector<TimingWindow> alone;
    bool aloneMeasured = false;

    // A hesitation after the first tap (the fuse is lit then): empty when nothing follows it.
    bool slowMeasured = false;
    std::optional<int> slowStars;  // 0: not won

    // Decisions: steps that must be made (leaving one out loses), and of those the ones that
    // must be this piece (a harmful decoy exists), dragged to this place, in this order, at
    // this moment.
    bool decisionsMeasured = false;
    int necessary = 0, whichDecisions = 0, whereDecisions = 0, orderDecisions = 0, whenDecisions = 0;
    std::vector<std::string> harmfulDecoys, harmlessDecoys;

    double simulatedSeconds = 0;  // game time the measurements played

    int decisions() const { return whichDecisions + whereDecisions + orderDecisions + whenDecisions; }
    float randomWinRate() const { return randomTries ? static_cast<float>(randomWins) / randomTries : 0.0f; }

    // Facts as text for the trip from a worker, and back.
    std::string toJson() const;
    static std::optional<LevelFacts> fromJson(const std::string& text, std::string& error);
    // Takes over what `other` measured: its part's members (random tries add up, the timing of
    // single steps comes after what is already there), its game time and, if none is known
    // yet, its problem.
    void merge(const LevelFacts& other);
};

}  // namespace douse
