#pragma once
#include <string>

#include "game/tools/LevelFacts.h"

namespace douse {

class Engine;

// How the level report plays a level besides its solution. Frames are 1/60 s.
struct AnalysisSettings {
    static constexpr int kMaxShift = 15;             // timing tolerance is measured this far each way
    // A step's moment matters when it loses half a second or a second early or late. Coarse
    // steps: a level may lose at one frame and win at the next, which is the timing rule's business.
    static constexpr int kDecisionShift = 30;
    static constexpr int kHesitation = 90;           // the pause of a slow player after the first tap
    static constexpr int kDecoyLead = 10;            // a decoy is tapped this long before the first step (and after the last)
    static constexpr int kTapAllStart = 60;          // tapping everything starts a second in
    static constexpr int kMinRandomWindow = 180;     // random moments fall within 3 s of the load at least,
    static constexpr int kRandomWindowPastSolution = 120;  // or up to 2 s past the solution's last step
    static constexpr int kDefaultTries = 60;
};

// Measures one part of a level (a catalogue scene or a scene file being edited): Base (what it
// is made of, its solution, tapping everything, the slow play), Decisions, Together (timing
// tolerance of all steps), Alone (of steps first .. first + count - 1; count 0: to the last),
// Random (tries first .. first + count - 1, seeded by the level's name and the try's number,
// so any split over processes adds up to the same).
LevelFacts measureLevelPart(Engine& engine, const std::string& sceneOrFile, LevelFacts::Part part, int first = 0,
                            int count = 0);

}  // namespace douse
