/*
 * Plays a driver script by making the input, clock, pause and screen calls its actions stand for.
 * beforeFrame walks the list with next_ and hands each due action to apply, and a tap's release
 * waits for the next call. Points are held in reference pixels and converted when applied, so a
 * screen action affects the points after it.
 */
#include "game/app/ScriptPlayer.h"

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/app/RunRecorder.h"

namespace douse {
namespace {

// Where a tap on an object lands: the centre of a UI element, or the object's world position
// seen through the main camera.
std::optional<Vec2> screenPointOf(GameObject& object) {
    if (object.getComponent<RectTransform>()) return EventSystem::screenCenterOf(object);
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return camera->worldToScreenPoint(object.transform().position());
}

}  // namespace

void spendTimeInBackground(Runtime& runtime, double seconds) {
    // The clock moves while the game is paused, so on resuming it finds the time already gone by.
    runtime.setApplicationPaused(true);
    EpochClock::advance(seconds);
    runtime.setApplicationPaused(false);
}

ScriptPlayer::ScriptPlayer(Runtime& runtime, DriverScript script, RunRecorder* recorder)
    : runtime_(runtime), script_(std::move(script)), recorder_(recorder) {}

// An action is due once its frame is reached or passed, so a skipped frame number loses nothing.
// The walk stops at the first later action, so the list has to be in frame order.
void ScriptPlayer::beforeFrame(int64_t frame) {
    // The old tap ends before new actions start, so taps on consecutive frames stay two separate
    // presses.
    if (pendingRelease_) {
        Input::pointerUp(*pendingRelease_);
        pendingRelease_.reset();
    }
    while (next_ < script_.actions.size() && script_.actions[next_].frame <= frame) apply(script_.actions[next_++]);
}

void ScriptPlayer::apply(const ScriptAction& a) {
    using K = ScriptAction::Kind;
    switch (a.kind) {
        case K::Press: Input::pointerDown(Screen::referenceToScreen(a.point)); break;
        case K::Move: Input::pointerMove(Screen::referenceToScreen(a.point)); break;
        case K::Release: Input::pointerUp(Screen::referenceToScreen(a.point)); break;
        case K::Key: Input::pressBack(); break;
        case K::Clock:
            if (recorder_) recorder_->clock(a.seconds);
            EpochClock::advance(a.seconds);
            break;
        case K::Background:
            if (recorder_) recorder_->background(a.seconds);
            spendTimeInBackground(runtime_, a.seconds);
            break;
        case K::Screen:
            // The recorder is told first and remembers the size, so its own check at the next
            // input does not write the resize twice.
            if (recorder_) recorder_->screen(a.width, a.height);
            Screen::setOutputSize(a.width, a.height);
            AppInfo::setScreenSize(a.width, a.height);
            break;
        case K::TapObject: tapObject(a); break;
    }
}

// Presses over the object now and releases on the next frame, like a tap.
void ScriptPlayer::tapObject(const ScriptAction& a) {
    // The object is looked up when the tap is due, so it may have been created during the run. If
    // it is not found, the tap is logged and skipped, and the script goes on.
    GameObject* object = GameObject::find(a.text);
    std::optional<Vec2> point = object ? screenPointOf(*object) : std::nullopt;
    if (!point) {
        Log::error("script line " + std::to_string(a.line) + ": tapObject \"" + a.text +
                   (object ? "\": no camera to locate it" : "\": no such active object"));
        return;
    }
    Input::pointerDown(*point);
    // The release reuses the pressed point, even if the object has moved or gone by then.
    pendingRelease_ = *point;
}

}  // namespace douse
