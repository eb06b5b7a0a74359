/*
 * Plays a level scene in fixed frame steps and reports how the attempt ended. The public runs
 * differ in the input they feed and in how they work out the end time, and all hand over to loop()
 * for the playing. In each frame the input acts first, the engine advances, and then the outcome
 * is read. Runs share saved prefs, input state and the recorder's flags, so they have to follow
 * one another, not overlap.
 */
#include "game/tools/LevelRunner.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/tools/LevelOutcome.h"
#include "game/tools/SolutionFeeder.h"
#include "game/hints/HintHelpter.h"
#include "game/play/GameController.h"
#include "game/play/TimeLimit.h"

namespace douse {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 600;  // ten minutes of frames, whatever the time scale does

// Looks up the TimeLimit among the live objects, so it is of use only once the scene is loaded.
// Without one, the grace alone remains.
float fuseEnd(float graceSeconds) {
    auto* limit = GameObject::findObjectOfType<TimeLimit>();
    return (limit ? limit->total() : 0.0f) + graceSeconds;
}

}  // namespace

LevelRunResult LevelRunner::loop(const std::string& scene, float endTime, float graceSeconds, LevelInput& input,
                                 const Settle& settle) {
    LevelRunResult result;
    Input::reset();
    // Every run starts from a fresh save: an earlier run's win (stored the moment it is won)
    // must not open a start-of-level dialog in this one.
    engine_.prefs().deleteAll();
    if (!engine_.scenes().loadSceneNow(scene)) {
        result.problem = "the scene could not be loaded";
        return result;
    }
    result.loaded = true;
    // The later end wins: a fuse of 30 s with 4 s of grace moves an end time of 10 s to 34 s.
    endTime = std::max(endTime, fuseEnd(graceSeconds));
    double start = Time::time();
    // The frame cap ends a run whose level clock slows or stops and so would not pass endTime.
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        Input::beginFrame();
        // The input acts between beginFrame() and the engine's frame, so that what it feeds is
        // there for this same frame. Times are counted from the load.
        input.beforeFrame(frame, static_cast<float>(Time::time() - start));
        engine_.frame(kFrameSeconds);
        input.afterFrame();
        if (settle) settle(result);
        result.levelTime = static_cast<float>(Time::time() - start);
        LevelOutcome outcome = LevelOutcome::current();
        result.won = outcome.won;
        result.exploded = outcome.exploded;
        result.retryShown = outcome.retryShown;
        // Stars and burnt fuse are filled in only here; a run that times out keeps 0 for both.
        // starCount is static, so a loss reports 0 instead of whatever it holds.
        if (outcome.decided()) {
            auto* controller = GameObject::findObjectOfType<GameController>();
            result.stars = result.won ? GameController::starCount : 0;
            result.timeUsed = controller ? controller->timeUsed() : 0.0f;
            break;
        }
        if (result.levelTime > endTime) break;
    }
    Input::reset();
    simulated_ += result.levelTime;
    result.taps = input.taps();
    result.problem = input.problem();
    return result;
}

LevelRunResult LevelRunner::run(const std::string& scene, const std::vector<HintBean>& steps, float graceSeconds) {
    float endTime = graceSeconds;
    // Takes the latest time of all steps, so the end does not depend on their order.
    for (const HintBean& s : steps) endTime = std::max(endTime, s.time + graceSeconds);
    SolutionFeeder feeder(steps);
    LevelRunResult result = loop(scene, endTime, graceSeconds, feeder, nullptr);
    // A step left over is a problem only if the run ended undecided; a win before the last step is
    // fine. A problem the feeder reported itself is kept.
    if (result.loaded && result.problem.empty() && feeder.nextStep() < steps.size() && !result.won &&
        !result.exploded && !result.retryShown)
        result.problem = "step " + std::to_string(feeder.nextStep()) + " was never reached";
    return result;
}

LevelRunResult LevelRunner::runInput(const std::string& scene, LevelInput& input, float lastInputSeconds,
                                     float graceSeconds) {
    return loop(scene, lastInputSeconds + graceSeconds, graceSeconds, input, nullptr);
}

LevelRunResult LevelRunner::runScript(const std::string& scene, const DriverScript& script, float graceSeconds,
                                      RecorderLines lines) {
    float endTime = graceSeconds;
    // Relies on the last action having the highest frame. Frame 120 is 2 s, so with 4 s of grace
    // the run may last to 6 s.
    if (!script.actions.empty())
        endTime = static_cast<float>(script.actions.back().frame * kFrameSeconds) + graceSeconds;
    // The recorder turns the script's taps into steps; they are read from hintList below.
    const bool wasEditing = HintHelpter::openEdit, wasLogging = HintHelpter::logRecording;
    HintHelpter::openEdit = true;
    HintHelpter::logRecording = lines == RecorderLines::Logged;
    SolutionFeeder feeder(script);
    // Copies the recorder's list after every frame, so the last copy stays if the recorder cannot
    // be found in a later one.
    auto settle = [&](LevelRunResult& result) {
        if (auto* hint = GameObject::findObjectOfType<HintHelpter>(); hint && hint->hintList)
            result.recorded = hint->hintList->hints;
    };
    LevelRunResult result = loop(scene, endTime, graceSeconds, feeder, settle);
    result.taps = static_cast<int>(result.recorded.size());
    // The flags are static and outlive the run; without this, later runs would play with the
    // recorder on.
    HintHelpter::openEdit = wasEditing;
    HintHelpter::logRecording = wasLogging;
    return result;
}

}  // namespace douse
