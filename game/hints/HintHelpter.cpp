/*
 * Plays a recorded solution step by step in a level and, in edit mode, records new ones from taps.
 * awake lists the level's tappable objects and balloon generators, and recordings refer to both by
 * their position in those lists. For playback, play resolves the steps and sets a timer for each;
 * showStep stops the game clock and points the hand, and check starts the clock again when the
 * expected object is tapped. For recording, update finds the tapped object and record turns it
 * into a step. The static flags outlive a reload of the level.
 */
#include "game/hints/HintHelpter.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintIndex.h"
#include "game/hints/HintLog.h"
#include "game/play/props/GenBalloon.h"
#include "game/ui/DialogController.h"

namespace douse {
namespace {

using GenHandler = Handler<void(GameObject*, GameObject*)>;

}  // namespace

bool HintHelpter::openEdit = false;
bool HintHelpter::logRecording = true;
bool HintHelpter::reloadFromHintClick = false;

void HintHelpter::awake() {
    // Recorded times count from here. showHint, when called below, also sets its timers from here,
    // so recording and playback share the same zero.
    loadTime_ = Time::time();
    clickableObjs.clear();
    for (GameObject* obj : sceneClickableObjects()) clickableObjs.emplace_back(obj);
    genBalloonObjs.clear();
    for (GenBalloon* gen : sceneBalloonGenerators()) {
        genBalloonObjs.emplace_back(gen);
        gen->onGenBalloon.add(GenHandler(this, &HintHelpter::onGenBalloon));
    }
    // This list runs parallel to genBalloonObjs: entry g is empty until generator g has released a
    // balloon.
    genedBalloonObjs.assign(genBalloonObjs.size(), Ref<GameObject>());
    // This has to come last, because play looks the steps up in the lists filled above.
    if (reloadFromHintClick) showHint();
}

void HintHelpter::onDestroy() {
    // The handler built here equals the one added in awake, which is how the generator finds the
    // one to remove.
    for (auto& ref : genBalloonObjs)
        if (GenBalloon* gen = ref.get()) gen->onGenBalloon.remove(GenHandler(this, &HintHelpter::onGenBalloon));
}

float HintHelpter::levelTime() const { return static_cast<float>(Time::time() - loadTime_); }

// A hint begins with a fresh start of the level, so that the recorded times fit. The static flag
// carries the request over to the awake of the new scene.
void HintHelpter::onHint() {
    reloadFromHintClick = true;
    LevelManager::playGame();
}

void HintHelpter::showHint() {
    if (hintMask) hintMask->setActive(true);
    // The request is used up before the recording is read, so a later ordinary start does not play
    // it again, even if the reading fails.
    reloadFromHintClick = false;
    isInHint = true;
    const Section& section = LevelManager::getCurrentSection();
    std::string path = hintResourcePath(section.name, LevelManager::levelSceneName(section, LevelManager::levelIndex));
    auto text = Resources::loadText(path);
    std::string error = "no such resource";
    auto recording = text ? HintBeanList::parse(*text, error) : std::nullopt;
    if (!recording) {
        // Nothing to show: the level plays on as usual, refusing no tap.
        Log::error("hint recording " + path + ": " + error);
        isInHint = false;
        if (hintMask) hintMask->setActive(false);
        return;
    }
    play(*recording, path);
}

// Prepares all steps at once and leaves the rest to timers. hintObj and steps_ both get one entry
// per recorded step, so a step number fits either list, and hintIndex is the step whose tap is
// expected next.
void HintHelpter::play(const HintBeanList& recording, const std::string& source) {
    isInHint = true;
    hintIndex = 0;
    hintObj.clear();
    recordingName_ = source;
    steps_.assign(recording.hints.size(), StepMark{});
    for (size_t i = 0; i < recording.hints.size(); ++i) {
        const HintBean& step = recording.hints[i];
        GameObject* target = nullptr;
        // The object index wins when a step gives both: index 4 with generator 1 means tappable
        // object 4. The generator counts only when index is UNDEFINEOBJ.
        if (step.index != UNDEFINEOBJ) {
            if (step.index >= 0 && step.index < static_cast<int32_t>(clickableObjs.size()))
                target = clickableObjs[step.index].get();
        } else if (step.indexBalloonGen >= 0 && step.indexBalloonGen < static_cast<int32_t>(genBalloonObjs.size())) {
            // The generator stands in until its balloon exists.
            if (GenBalloon* gen = genBalloonObjs[step.indexBalloonGen].get()) target = gen->gameObject();
        }
        // A step that finds no target still adds an empty reference; leaving it out would shift
        // all later steps by one.
        hintObj.push_back(target ? target->ref() : Ref<GameObject>());
        steps_[i].named = target != nullptr;
        Timer::delay(step.time, [this, i] { showStep(i); }, this);
    }
}

// Runs when a step's time has come. The target is looked up again here, because it may have been
// destroyed, switched off or replaced by a balloon since play resolved it.
void HintHelpter::showStep(size_t step) {
    if (step >= hintObj.size()) return;
    GameObject* target = hintObj[step].get();
    if (!target || target->isDestroying() || !target->activeInHierarchy()) {
        // Freezing for an object nobody can tap would leave the game stopped for good.
        skipStep(step, steps_[step].named ? "its object is gone" : "names no object");
        return;
    }
    // The stopped clock is also the sign by which check knows that a step is waiting for its tap.
    Time::setTimeScale(0);
    if (hintHand) {
        hintHand->setActive(true);
        hintHand->transform().setPosition(target->transform().position());
    }
}

void HintHelpter::skipStep(size_t step, const char* why) {
    Log::error("hint recording " + recordingName_ + ": step " + std::to_string(step) + " " + why + "; skipped");
    steps_[step].skipped = true;
    passSkippedSteps();
}

// Moves hintIndex past skipped steps, but not past one still waiting. If step 1 is skipped while
// step 0 waits, the index stays at 0; once step 0 is tapped, check raises it to 1 and this moves
// it on to 2.
void HintHelpter::passSkippedSteps() {
    while (hintIndex < static_cast<int32_t>(steps_.size()) && steps_[hintIndex].skipped) ++hintIndex;
}

// Tells whether a tap is the one the playback waits for, and if so lets the game run on. A tap on
// another object, or one made while the clock runs, returns false and changes nothing.
bool HintHelpter::check(GameObject* clickedObj) {
    if (Time::timeScale() != 0) return false;
    if (hintIndex >= static_cast<int32_t>(hintObj.size())) return false;
    if (hintObj[hintIndex].get() != clickedObj) return false;
    if (hintHand) hintHand->setActive(false);
    Time::setTimeScale(1);
    ++hintIndex;
    passSkippedSteps();
    return true;
}

// Puts a generator's first balloon in the place of the generator, both for playback and for
// recording.
void HintHelpter::onGenBalloon(GameObject* genBalloon, GameObject* balloon) {
    for (size_t g = 0; g < genBalloonObjs.size(); ++g) {
        GenBalloon* gen = genBalloonObjs[g].get();
        if (!gen || gen->gameObject() != genBalloon) continue;
        // Stored under the generator's own position, so findBalloonIndex returns a generator
        // number, which is what indexBalloonGen holds.
        genedBalloonObjs[g] = balloon ? balloon->ref() : Ref<GameObject>();
        for (auto& obj : hintObj) {
            if (obj.get() != genBalloon) continue;
            obj = genedBalloonObjs[g];
            // One balloon answers for one step, so only the first step that still points at this
            // generator is changed.
            break;
        }
        // Clearing the entry makes later balloons of this generator find no match above, so they
        // do not replace the first.
        genBalloonObjs[g] = Ref<GenBalloon>();
        return;
    }
}

void HintHelpter::update() {
    // Taps are recorded in edit mode only, and those on the interface are left out, as are those
    // made while a dialog is showing.
    if (!openEdit || !Input::getMouseButtonDown(0) || EventSystem::isPointerOverGameObject()) return;
    auto* dialogs = DialogController::instance.get();
    if (dialogs && dialogs->IsDialogShowing()) return;
    if (GameObject* obj = getClickObject()) record(*obj);
}

GameObject* HintHelpter::getClickObject() {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    // Colliders without the tag are passed over, so an untagged one at the same point does not
    // hide a tappable object.
    for (Collider2D* c : Physics2D::overlapPointAll(camera->screenToWorldPoint(Input::mousePosition()))) {
        GameObject* obj = c ? c->gameObject() : nullptr;
        if (obj && obj->compareTag("clickable")) return obj;
    }
    return nullptr;
}

void HintHelpter::record(GameObject& obj) {
    // The log names the level before its first step, and a balloon's generator after its step,
    // so the lines can be read back into a recording (hintlog::read).
    if (!hintList) {
        // The list is created at the first recorded tap, which is also what keeps the level line
        // from being logged twice.
        hintList.emplace();
        if (Scene* scene = gameObject()->scene(); scene && logRecording) Log::error(hintlog::levelLine(scene->name()));
    }
    HintBean step;
    step.time = levelTime();
    // A step is a tappable piece or, failing that, a generated balloon: only a tap that is
    // neither names nothing the hint player could find again.
    step.index = findObjIndex(&obj);
    // Balloons are searched only when the object is not in the tappable list, so at most one of
    // the two indexes is set.
    step.indexBalloonGen = step.index == UNDEFINEOBJ ? findBalloonIndex(&obj) : UNDEFINEOBJ;
    if (step.index == UNDEFINEOBJ && step.indexBalloonGen == UNDEFINEOBJ) {
        Log::error("查找对象出错!");
        Log::error("查找balloon出错!");
    }
    if (logRecording) {
        Log::error(hintlog::stepLine(step.index, step.time));
        if (step.index == UNDEFINEOBJ && step.indexBalloonGen != UNDEFINEOBJ)
            Log::error(hintlog::balloonLine(step.indexBalloonGen));
    }
    hintList->hints.push_back(step);
}

// Returns the position in the list built by awake, the same one play looks up, so a recording
// depends on that order staying the same. A null object is never matched, even against entries
// whose object is gone.
int32_t HintHelpter::findObjIndex(GameObject* clickObj) {
    for (size_t i = 0; i < clickableObjs.size(); ++i)
        if (clickObj && clickableObjs[i].get() == clickObj) return static_cast<int32_t>(i);
    return UNDEFINEOBJ;
}

int32_t HintHelpter::findBalloonIndex(GameObject* clickObj) {
    for (size_t i = 0; i < genedBalloonObjs.size(); ++i)
        if (clickObj && genedBalloonObjs[i].get() == clickObj) return static_cast<int32_t>(i);
    return UNDEFINEOBJ;
}

}  // namespace douse
