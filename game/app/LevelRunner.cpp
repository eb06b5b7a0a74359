/*
 * Plays one level at a fixed step of a sixtieth of a second until an outcome or a time limit, with
 * input coming either from recorded steps or from a script. Both ways in build two callbacks for
 * one shared loop: feed supplies input before a frame, and settle looks at its effect afterwards.
 * A tap spans two frames, with the press in one and the release in the next. Input and
 * HintHelpter::openEdit are state shared outside the runner, so input is reset around each run and
 * the flag is put back afterwards.
 */
#include "game/app/LevelRunner.h"

#include <cmath>
#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintIndex.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"

namespace douse {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 600;  // ten minutes of frames, whatever the time scale does

// Needs the scene loaded, because the fuse length comes from the TimeLimit found in it. A total of
// 30 with a grace of 4 gives 34; without a TimeLimit only the grace counts.
float fuseEnd(float graceSeconds) {
    auto* limit = GameObject::findObjectOfType<TimeLimit>();
    return (limit ? limit->total() : 0.0f) + graceSeconds;
}

// The object a step names: a tappable object, or the balloon its generator has made.
GameObject* stepObject(const HintBean& step, const std::vector<Ref<GameObject>>& clickables, std::string& why) {
    if (step.index != HintHelpter::UNDEFINEOBJ) {
        // An index out of range and an object that has since gone both end in the same message
        // below.
        if (step.index >= 0 && step.index < static_cast<int>(clickables.size()))
            if (GameObject* obj = clickables[step.index].get()) return obj;
        why = "no tappable object " + std::to_string(step.index);
        return nullptr;
    }
    auto* hint = GameObject::findObjectOfType<HintHelpter>();
    int g = step.indexBalloonGen;
    if (!hint || g < 0 || g >= static_cast<int>(hint->genedBalloonObjs.size())) {
        why = "no balloon generator " + std::to_string(g);
        return nullptr;
    }
    if (GameObject* balloon = hint->genedBalloonObjs[g].get()) return balloon;
    why = "balloon generator " + std::to_string(g) + " has made no balloon (or it is gone)";
    return nullptr;
}

}  // namespace

// The order inside a frame matters: feed, engine frame, settle, then the outcome tests. Settle
// runs before the break, so the tap that wins the level is still counted. If the scene does not
// load, neither callback is ever called and loaded stays false.
LevelRunResult LevelRunner::loop(const std::string& scene, float endTime, float graceSeconds, const Feed& feed,
                                 const Settle& settle) {
    LevelRunResult result;
    Input::reset();
    if (!engine_.scenes().loadSceneNow(scene)) {
        result.problem = "the scene could not be loaded";
        return result;
    }
    result.loaded = true;
    // The fuse is known only after the load, so the caller's end time is raised here. With a last
    // step at 12 s, a grace of 4 and a fuse of 30, 16 becomes 34.
    endTime = std::max(endTime, fuseEnd(graceSeconds));
    // Level times are differences from this reading, so they do not depend on the engine clock
    // starting at zero.
    double start = Time::time();
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        Input::beginFrame();
        feed(frame, static_cast<float>(Time::time() - start), result);
        engine_.frame(kFrameSeconds);
        settle(result);
        Man* man = GameObject::findObjectOfType<Man>();
        auto* controller = GameObject::findObjectOfType<GameController>();
        result.levelTime = static_cast<float>(Time::time() - start);
        if (man && man->state() == Man::State::Doused) result.won = true;
        if (man && man->state() == Man::State::Exploded) result.exploded = true;
        if (controller && controller->failTry && controller->failTry->activeSelf()) result.retryShown = true;
        if (result.won || result.exploded || result.retryShown) {
            // starCount is static, so it is read only for a win. A run that times out skips this
            // block and keeps zero for both stars and timeUsed.
            result.stars = result.won ? GameController::starCount : 0;
            result.timeUsed = controller ? controller->timeUsed() : 0.0f;
            break;
        }
        if (result.levelTime > endTime) break;
    }
    // The loop can stop between a press and its release; the reset keeps that press out of
    // whatever runs next.
    Input::reset();
    return result;
}

// Works through the steps one at a time. A step due in frame N is pressed in N, released in N+1
// and judged at the end of N+1, so the next press comes in N+2 at the earliest, even for steps
// with equal times.
LevelRunResult LevelRunner::run(const std::string& scene, const std::vector<HintBean>& steps, float graceSeconds) {
    float endTime = graceSeconds;
    for (const HintBean& s : steps) endTime = std::max(endTime, s.time + graceSeconds);
    // The tappable list is taken at the load, as the hint player takes it.
    std::vector<Ref<GameObject>> clickables;
    bool listed = false;
    size_t next = 0;
    std::optional<Vec2> release;
    Ref<GameObject> tapped;
    bool pending = false;  // a tap is under way
    auto feed = [&](int, float levelTime, LevelRunResult& result) {
        if (!listed) {
            // Recorded indexes refer to this first list, so it is never rebuilt: removing one
            // object must not shift the numbers of the others.
            for (GameObject* obj : sceneClickableObjects()) clickables.emplace_back(obj);
            listed = true;
        }
        if (release) {
            Input::pointerUp(*release);
            release.reset();
        }
        // As in a hint: the step shows once the level clock has reached its time (at the end of
        // a frame), and the tap comes in the next frame.
        if (pending || next >= steps.size() || steps[next].time > levelTime) return;
        std::string why;
        GameObject* obj = stepObject(steps[next], clickables, why);
        Camera* camera = Camera::main();
        if (obj && !obj->activeInHierarchy()) why = "object " + obj->path() + " is not active";
        if (!camera) why = "no camera";
        // An empty reason means that both the object and the camera were found, which the lines
        // below rely on. A step that cannot be tapped is skipped and the run goes on, so problem
        // holds the latest one reported.
        if (!why.empty()) {
            result.problem = "step " + std::to_string(next) + ": " + why;
            ++next;
            return;
        }
        Vec2 point = camera->worldToScreenPoint(obj->transform().position());
        Input::pointerDown(point);
        release = point;
        tapped = obj->ref();
        pending = true;
    };
    auto settle = [&](LevelRunResult& result) {
        // While release is set the pointer is still down, so the tap is judged only after the
        // frame that received the release.
        if (!pending || release) return;
        GameObject* obj = tapped.get();  // gone altogether counts as removed
        if (obj && obj->activeSelf()) result.problem = "step " + std::to_string(next) + ": the tap did not remove " + obj->path();
        else ++result.taps;
        pending = false;
        tapped = Ref<GameObject>();
        ++next;
    };
    LevelRunResult result = loop(scene, endTime, graceSeconds, feed, settle);
    // Steps left over matter only when time ran out. A level that ended early may leave some
    // unused, and an earlier problem is not overwritten.
    if (result.loaded && result.problem.empty() && next < steps.size() && !result.won && !result.exploded &&
        !result.retryShown)
        result.problem = "step " + std::to_string(next) + " was never reached";
    return result;
}

// Follows frame numbers instead of the level clock, and returns the hints gathered while openEdit
// is on. The end time comes from the last action: frame 600 with a grace of 4 gives 14 s.
LevelRunResult LevelRunner::runScript(const std::string& scene, const DriverScript& script, float graceSeconds) {
    float endTime = graceSeconds;
    if (!script.actions.empty())
        endTime = static_cast<float>(script.actions.back().frame * kFrameSeconds) + graceSeconds;
    size_t next = 0;
    std::optional<Vec2> release;
    bool wasEditing = HintHelpter::openEdit;
    HintHelpter::openEdit = true;
    auto feed = [&](int frame, float, LevelRunResult& result) {
        if (release) {
            Input::pointerUp(*release);
            release.reset();
        }
        using K = ScriptAction::Kind;
        // Relies on actions sorted by frame, as it stops at the first one that is not yet due.
        // Actions at frames 10, 10 and 25 run as two in frame 10 and one in frame 25.
        for (; next < script.actions.size() && script.actions[next].frame <= frame; ++next) {
            const ScriptAction& a = script.actions[next];
            std::string where = "line " + std::to_string(a.line) + ": ";
            switch (a.kind) {
                case K::Press: Input::pointerDown(Screen::referenceToScreen(a.point)); break;
                case K::Move: Input::pointerMove(Screen::referenceToScreen(a.point)); break;
                case K::Release: Input::pointerUp(Screen::referenceToScreen(a.point)); break;
                case K::Key: Input::pressBack(); break;
                case K::TapObject: {
                    GameObject* obj = GameObject::find(a.text);
                    Camera* camera = Camera::main();
                    if (!obj || !camera) {
                        result.problem = where + "no such active object \"" + a.text + "\"";
                        // Leaves only the switch, so the script continues with its next action.
                        break;
                    }
                    Vec2 point = camera->worldToScreenPoint(obj->transform().position());
                    Input::pointerDown(point);
                    release = point;
                    break;
                }
                case K::Background:
                case K::Clock: result.problem = where + "background and clock have no place in a level run"; break;
            }
        }
    };
    auto settle = [&](LevelRunResult& result) {
        // Copied after each frame because the loop may end at any of them; if no helper is found,
        // the last copy stays.
        if (auto* hint = GameObject::findObjectOfType<HintHelpter>(); hint && hint->hintList)
            result.recorded = hint->hintList->hints;
        result.taps = static_cast<int>(result.recorded.size());
    };
    LevelRunResult result = loop(scene, endTime, graceSeconds, feed, settle);
    HintHelpter::openEdit = wasEditing;
    return result;
}

}  // namespace douse
