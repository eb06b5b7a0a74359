/*
 * Turns a saved count into the text and bar of a progress tile, once, when the tile starts.
 */
#include "game/skins/CharactorItemProgress.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"

namespace douse {

CharactorItemProgress::Progress CharactorItemProgress::progressOf(int count, int unlockValue) {
    // A target of zero or less counts as reached and avoids a division by zero: 3 of 0 gives "3/0"
    // and a full bar.
    if (unlockValue <= 0) return {std::to_string(std::max(count, 0)) + "/" + std::to_string(unlockValue), 1.0f};
    // With a target of 10, a count of 12 gives "10/10" and 1.0.
    const int reached = std::clamp(count, 0, unlockValue);
    return {std::to_string(reached) + "/" + std::to_string(unlockValue),
            static_cast<float>(reached) / static_cast<float>(unlockValue)};
}

void CharactorItemProgress::start() {
    CharactorItemBase::start();
    const Progress p = progressOf(count(), unlockValue);
    if (Text* t = progressTxt.get()) t->text = p.text;
    if (Image* bar = progressImg.get()) bar->fillAmount = p.fill;
}

int CharactorItemLevel::count() const { return PrefManager::getLevelPassed(); }

int CharactorItemVideo::count() const { return PrefManager::getVideoWatchedCount(); }

}  // namespace douse
