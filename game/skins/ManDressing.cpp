/*
 * Walks the objects under a root and prepares each one for display. The object's own sprite
 * renderer or image yields the key for its ManSkin, and its particle system gets a
 * RealTimeParticle. Components already present are reused, but sorting orders are raised by
 * addition, so dressing the same root twice raises them twice.
 */
#include "game/skins/ManDressing.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/skins/ManSkin.h"
#include "game/skins/RealTimeParticle.h"

namespace douse {
namespace {

// The part's key: the sprite it shows, or the sprite its image names in the template.
std::string keyOfPart(GameObject& part) {
    if (auto* renderer = part.getComponent<SpriteRenderer>()) return ManSkin::keyOf(renderer->sprite.get());
    auto* image = part.getComponent<Image>();
    if (!image) return {};
    if (image->sprite) return ManSkin::keyOf(image->sprite.get());
    // With no sprite set, a temporary Sprite carries the image's path as its name through keyOf,
    // which reads nothing but the name.
    Sprite named;
    named.name = image->spritePath;
    return ManSkin::keyOf(&named);
}

void dressPart(GameObject& part, int orderRaise, const std::string& pinnedManID) {
    auto* renderer = part.getComponent<SpriteRenderer>();
    if (!renderer && !part.getComponent<Image>()) return;
    if (renderer) renderer->sortingOrder += orderRaise;
    ManSkin* skin = part.getComponent<ManSkin>();
    if (!skin) {
        std::string key = keyOfPart(part);
        // A ManSkin without a key would show nothing, so the part is left without one; its sorting
        // order has already been raised by now.
        if (key.empty()) return;
        skin = part.addComponent<ManSkin>();
        skin->key = std::move(key);
    }
    // Pinning comes after the key is set, because pin() applies the skin at once and apply()
    // returns early on an empty key.
    if (!pinnedManID.empty()) skin->pin(pinnedManID);
}

void dressParticles(GameObject& object, int orderRaise) {
    auto* particles = object.getComponent<ParticleSystem>();
    if (!particles) return;
    particles->sortingOrder += orderRaise;
    if (!object.getComponent<RealTimeParticle>()) object.addComponent<RealTimeParticle>();
}

}  // namespace

void dressMan(GameObject& root, int orderRaise, const std::string& pinnedManID) {
    root.walk([&](GameObject& object) {
        if (&object == &root) return true;  // descendants only
        dressPart(object, orderRaise, pinnedManID);
        dressParticles(object, orderRaise);
        return true;
    });
}

}  // namespace douse
