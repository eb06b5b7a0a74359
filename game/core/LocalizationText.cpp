/*
 * Subscribes its refresh to the language change between awake and onDestroy, where an equal
 * handler, made from the same object and method, removes it again.
 */
#include "game/core/LocalizationText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"

namespace douse {

void LocalizationText::awake() {
    LocalizationManager::Instance().onLanguageChanged.add(Handler<void()>(this, &LocalizationText::refresh));
    // The list only reports later changes, so the first text is set here.
    refresh();
}

void LocalizationText::onDestroy() {
    LocalizationManager::Instance().onLanguageChanged.remove(Handler<void()>(this, &LocalizationText::refresh));
}

void LocalizationText::refresh() {
    if (Text* text = gameObject()->getComponent<Text>()) text->text = LocalizationManager::Instance().getLocalizeString(key);
}

}  // namespace douse
