/*
 * Fills the Text on its own object once, at start, with the title from results::levelTitle.
 */
#include "game/play/LevelNameText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

void LevelNameText::start() {
    if (auto* text = gameObject()->getComponent<Text>()) text->text = results::levelTitle();
}

}  // namespace douse
