/*
 * Subscribes to the language change in awake and unsubscribes in onDestroy with an equal handler,
 * since the list holds a raw pointer to this component.
 */
#include "game/core/LocalizationImage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/LocalizationManager.h"

namespace douse {

void LocalizationImage::awake() {
    LocalizationManager::Instance().onLanguageChanged.add(Handler<void()>(this, &LocalizationImage::refresh));
    refresh();
}

void LocalizationImage::onDestroy() {
    LocalizationManager::Instance().onLanguageChanged.remove(Handler<void()>(this, &LocalizationImage::refresh));
}

void LocalizationImage::refresh() {
    Image* image = gameObject()->getComponent<Image>();
    if (!image) return;
    // Set before setNativeSize, so that the size follows the new picture.
    image->overrideSprite = LocalizationManager::Instance().getLocalizeSprite(key);
    image->setNativeSize();
}

}  // namespace douse
