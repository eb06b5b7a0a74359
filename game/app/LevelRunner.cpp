#include "game/app/LevelRunner.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/hints/HintIndex.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"

namespace douse {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 600;  // ten minutes of frames, whatever the time scale does

}  // namespace

LevelRunResult LevelRunner::run(const std::string& scene, const std::vector<HintBean>& steps, float graceSeconds) {
    LevelRunResult result;
    Input::reset();
    if (!engine_.scenes().loadSceneNow(scene)) {
        result.problem = "the scene could not be loaded";
        return result;
    }
    result.loaded = true;
    // The tappable list is taken at the load, as the hint player takes it.
    std::vector<Ref<GameObject>> clickables;
    for (GameObject* obj : sceneClickableObjects()) clickables.emplace_back(obj);
    auto* limit = GameObject::findObjectOfType<TimeLimit>();
    float endTime = (limit ? limit->total() : 0.0f) + graceSeconds;
    for (const HintBean& s : steps) endTime = std::max(endTime, s.time + graceSeconds);

    double start = Time::time();
    size_t next = 0;
    std::optional<Vec2> release;
    Ref<GameObject> tapped;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        float levelTime = static_cast<float>(Time::time() - start);
        Input::beginFrame();
        if (release) {
            Input::pointerUp(*release);
            release.reset();
        }
        if (!tapped && next < steps.size() && steps[next].time <= levelTime) {
            const HintBean& step = steps[next];
            GameObject* obj = step.index >= 0 && step.index < static_cast<int>(clickables.size())
                                  ? clickables[step.index].get() : nullptr;
            Camera* camera = Camera::main();
            if (!obj || !obj->activeInHierarchy() || !camera) {
                result.problem = "step " + std::to_string(next) + ": no tappable object " + std::to_string(step.index);
                ++next;
            } else {
                Vec2 point = camera->worldToScreenPoint(obj->transform().position());
                Input::pointerDown(point);
                release = point;
                tapped = obj->ref();
            }
        }
        engine_.frame(kFrameSeconds);
        if (GameObject* obj = tapped.get(); obj && !release) {
            if (obj->activeSelf()) result.problem = "step " + std::to_string(next) + ": the tap did not remove " + obj->path();
            else ++result.taps;
            tapped = Ref<GameObject>();
            ++next;
        }
        Man* man = GameObject::findObjectOfType<Man>();
        auto* controller = GameObject::findObjectOfType<GameController>();
        result.levelTime = static_cast<float>(Time::time() - start);
        if (man && man->state() == Man::State::Doused) result.won = true;
        if (man && man->state() == Man::State::Exploded) result.exploded = true;
        if (controller && controller->failTry && controller->failTry->activeSelf()) result.retryShown = true;
        if (result.won || result.exploded || result.retryShown) {
            result.stars = result.won ? GameController::starCount : 0;
            result.timeUsed = controller ? controller->timeUsed() : 0.0f;
            break;
        }
        if (result.levelTime > endTime) break;
    }
    Input::reset();
    return result;
}

}  // namespace douse
