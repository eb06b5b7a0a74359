/*
 * Keeps one part of a man showing the sprite that its key names in the chosen skin. The start of
 * the scene, a MAN_CHANGE message and pin() all end in apply(), which asks ManStyleManager for the
 * sprite and writes it to the object's renderer and image. The subscription made in awake is
 * undone in onDestroy with the same event, object and method.
 */
#include "game/skins/ManSkin.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MessageManager.h"
#include "game/skins/ManStyleManager.h"

namespace douse {
namespace {

// An image part keeps the sprite's own size and joint point (its pivot), as a sprite does.
void showOnImage(Image& image, const SpritePtr& sprite) {
    image.sprite = sprite;
    image.spritePath.clear();
    if (!sprite) return;
    image.setNativeSize();
    if (RectTransform* rect = image.rectTransform()) rect->setPivot(sprite->pivot);
}

}  // namespace

void ManSkin::awake() { MessageManager::instance().Subscribe(Event::MAN_CHANGE, this, &ManSkin::onManChange); }

void ManSkin::start() { apply(); }

void ManSkin::onDestroy() { MessageManager::instance().Unsubscribe(Event::MAN_CHANGE, this, &ManSkin::onManChange); }

void ManSkin::onManChange() { apply(); }

void ManSkin::pin(const std::string& manID) {
    pinnedManID = manID;
    apply();
}

std::string ManSkin::shownManID() const {
    // A pinned part still receives MAN_CHANGE, but it resolves to the same id each time, so a
    // change of the worn skin does not alter its choice.
    return pinnedManID.empty() ? ManStyleManager::instance().manID : pinnedManID;
}

std::string ManSkin::keyOf(const Sprite* sprite) {
    if (!sprite) return {};
    const std::string& name = sprite->name;
    size_t slash = name.find_last_of('/');
    // A name without a slash is its own key, and one that ends in a slash gives an empty key.
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void ManSkin::apply() {
    if (key.empty() || !gameObject()) return;
    SpritePtr sprite = ManStyleManager::instance().getSkinSprite(key, shownManID());
    if (!sprite) return;  // nothing is drawn in this run: keep what the part has
    if (auto* renderer = gameObject()->getComponent<SpriteRenderer>()) renderer->sprite = sprite;
    if (auto* image = gameObject()->getComponent<Image>()) showOnImage(*image, sprite);
}

}  // namespace douse
