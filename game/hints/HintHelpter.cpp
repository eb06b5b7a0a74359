#include "game/hints/HintHelpter.h"

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintBean.h"
#include "game/hints/HintIndex.h"

namespace douse {

bool HintHelpter::openEdit = false;
bool HintHelpter::reloadFromHintClick = false;

void HintHelpter::awake() {
    clickableObjs.clear();
    for (GameObject* obj : sceneClickableObjects()) clickableObjs.emplace_back(obj);
    if (reloadFromHintClick) showHint();
}

void HintHelpter::onHint() {
    reloadFromHintClick = true;
    LevelManager::playGame();
}

void HintHelpter::showHint() {
    if (hintMask) hintMask->setActive(true);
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
    hintObj.clear();
    for (size_t i = 0; i < recording->hints.size(); ++i) {
        const HintBean& step = recording->hints[i];
        bool known = step.index >= 0 && step.index < static_cast<int32_t>(clickableObjs.size());
        hintObj.push_back(known ? clickableObjs[step.index] : Ref<GameObject>());
        Timer::delay(step.time, [this, i] { showStep(i); }, this);
    }
}

void HintHelpter::showStep(size_t step) {
    Time::setTimeScale(0);
    GameObject* target = step < hintObj.size() ? hintObj[step].get() : nullptr;
    if (hintHand) {
        hintHand->setActive(true);
        if (target) hintHand->transform().setPosition(target->transform().position());
    }
}

bool HintHelpter::check(GameObject* clickedObj) {
    if (Time::timeScale() != 0) return false;
    if (hintIndex >= static_cast<int32_t>(hintObj.size())) return false;
    if (hintObj[hintIndex].get() != clickedObj) return false;
    if (hintHand) hintHand->setActive(false);
    Time::setTimeScale(1);
    ++hintIndex;
    return true;
}

}  // namespace douse
