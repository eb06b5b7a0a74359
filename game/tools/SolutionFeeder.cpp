/*
 * Turns a stored solution into pointer events for the running level. beforeFrame() first sends the
 * release that an earlier tap left behind, then goes either to feedScript(), which sends whatever
 * is due by frame number, or to feedTap(), which presses at most one recorded object. For recorded
 * taps afterFrame() then lets settleTap() check that the object went away and move next_ on. Both
 * modes share next_, release_ and problem_, and the two calls must enclose each engine frame for a
 * tap to be judged.
 */
#include "game/tools/SolutionFeeder.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintIndex.h"

namespace douse {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// The object a step names: a tappable object, or the balloon its generator has made.
GameObject* stepObject(const HintBean& step, const std::vector<Ref<GameObject>>& clickables, std::string& why) {
    // An index other than UNDEFINEOBJ must lead to a live clickable; a bad or dead one fails here
    // and does not fall through to the balloons.
    if (step.index != HintHelpter::UNDEFINEOBJ) {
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

SolutionFeeder::SolutionFeeder(std::vector<HintBean> steps) : steps_(std::move(steps)) {}

SolutionFeeder::SolutionFeeder(DriverScript script) : fromScript_(true), script_(std::move(script)) {}

bool SolutionFeeder::finished() const {
    size_t count = fromScript_ ? script_.actions.size() : steps_.size();
    // Having passed the last step is not enough: a press may still wait for its release, and a
    // recorded tap for its check.
    return next_ >= count && !release_ && !pending_;
}

float SolutionFeeder::lastInputTime() const {
    // Takes the last action as the latest, so it relies on the script being in frame order; frame
    // 90 gives 1.5 s. Recorded steps are searched for their maximum instead.
    if (fromScript_) return script_.actions.empty() ? 0.0f : static_cast<float>(script_.actions.back().frame) * kFrameSeconds;
    float last = 0;
    for (const HintBean& s : steps_) last = std::max(last, s.time);
    return last;
}

void SolutionFeeder::beforeFrame(int frame, float levelTime) {
    if (release_) {
        Input::pointerUp(*release_);
        release_.reset();
    }
    if (fromScript_) feedScript(frame);
    else feedTap(levelTime);
}

void SolutionFeeder::afterFrame() {
    if (!fromScript_) settleTap();
}

void SolutionFeeder::feedTap(float levelTime) {
    // Listed once, on the first call, so that a step's index keeps its meaning: an object that
    // goes away leaves a dead Ref in its slot and shifts nothing.
    if (!listed_) {
        for (GameObject* obj : sceneClickableObjects()) clickables_.emplace_back(obj);
        listed_ = true;
    }
    // As in a hint: the step shows once the level clock has reached its time (at the end of a
    // frame), and the tap comes in the next frame.
    if (pending_ || next_ >= steps_.size() || steps_[next_].time > levelTime) return;
    std::string why;
    GameObject* obj = stepObject(steps_[next_], clickables_, why);
    Camera* camera = Camera::main();
    if (obj && !obj->activeInHierarchy()) why = "object " + obj->path() + " is not active";
    if (!camera) why = "no camera";
    // stepObject() has filled `why` whenever obj is null, so both pointers are set past this
    // check. A step that fails is skipped, not tried again.
    if (!why.empty()) {
        problem_ = "step " + std::to_string(next_) + ": " + why;
        ++next_;
        return;
    }
    Vec2 point = camera->worldToScreenPoint(obj->transform().position());
    Input::pointerDown(point);
    release_ = point;
    tapped_ = obj->ref();
    pending_ = true;
}

// Once the release has gone out: did the tap take the object away?
void SolutionFeeder::settleTap() {
    // In the frame of the press release_ is still set, so the check waits: pressed before frame
    // 10, released before frame 11, judged after frame 11.
    if (!pending_ || release_) return;
    GameObject* obj = tapped_.get();  // gone altogether counts as removed
    if (obj && obj->activeSelf()) problem_ = "step " + std::to_string(next_) + ": the tap did not remove " + obj->path();
    else ++taps_;
    pending_ = false;
    tapped_ = Ref<GameObject>();
    ++next_;
}

void SolutionFeeder::feedScript(int frame) {
    using K = ScriptAction::Kind;
    // Sends all actions whose frame has come, in script order, so several can go out in one frame.
    for (; next_ < script_.actions.size() && script_.actions[next_].frame <= frame; ++next_) {
        const ScriptAction& a = script_.actions[next_];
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
                    problem_ = where + "no such active object \"" + a.text + "\"";
                    break;
                }
                Vec2 point = camera->worldToScreenPoint(obj->transform().position());
                Input::pointerDown(point);
                // The release goes out at the next beforeFrame(). pending_ stays false, so a
                // scripted tap is neither checked nor counted in taps_.
                release_ = point;
                break;
            }
            case K::Background:
            case K::Clock:
            case K::Screen: problem_ = where + "background, clock and screen have no place in a level run"; break;
        }
    }
}

}  // namespace douse
