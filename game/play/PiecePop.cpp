/*
 * Builds a sprites-only copy of a piece and hands it to EffectFade to play out. spawnPiecePop
 * places the copy in the world, copySprite takes over the look of one object, and copyChildren
 * repeats this down the tree. Branches that draw nothing are removed, and if nothing at all draws,
 * the copy is destroyed and null returned.
 */
#include "game/play/PiecePop.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/play/EffectFade.h"

namespace douse {
namespace {

constexpr float kPopSeconds = 0.18f;
constexpr float kPopGrowth = 1.2f;  // scale at the end of the pop

// Copies the sprite renderer of `from` onto `to`; false when `from` has none.
bool copySprite(GameObject& from, GameObject& to) {
    const auto* sprite = from.getComponent<SpriteRenderer>();
    // A disabled renderer counts as none, so a hidden sprite does not flash up in the pop.
    if (!sprite || !sprite->enabled()) return false;
    auto* copy = to.addComponent<SpriteRenderer>();
    copy->sprite = sprite->sprite;
    copy->color = sprite->color;
    copy->flipX = sprite->flipX;
    copy->flipY = sprite->flipY;
    copy->drawMode = sprite->drawMode;
    copy->size = sprite->size;
    copy->sortingOrder = sprite->sortingOrder;
    return true;
}

// Copies the active children of `from` under `to`, keeping their local poses; true when
// anything below draws.
bool copyChildren(GameObject& from, GameObject& to) {
    bool draws = false;
    for (const auto& child : from.transform().children()) {
        GameObject& source = *child;
        // An inactive child is left out together with everything below it.
        if (!source.activeSelf()) continue;
        const Transform& t = source.transform();
        GameObject* copy = GameObject::create(source.name(), &to.transform());
        copy->transform().setLocalPosition(t.localPosition());
        copy->transform().setLocalRotation(t.localRotation());
        copy->transform().setLocalScale(t.localScale());
        bool drawn = copySprite(source, *copy);
        // The recursive call stands first on purpose: with drawn on the left, a child that has a
        // sprite would short-circuit the test and its own children would not be copied.
        drawn = copyChildren(source, *copy) || drawn;
        // An object without a sprite is still kept when something below it draws, because its pose
        // places those descendants.
        if (drawn) draws = true;
        else GameObject::destroy(copy);
    }
    return draws;
}

}  // namespace

GameObject* spawnPiecePop(GameObject& piece) {
    GameObject* pop = GameObject::create(piece.name() + " (pop)");
    const Transform& t = piece.transform();
    pop->transform().setPosition(t.position());
    pop->transform().setRotation(t.rotation());
    // The copy has no parent, so it takes the piece's world scale as its local one; a piece of
    // scale 1 under a parent of scale 2 gets 2.
    pop->transform().setLocalScale(t.lossyScale());
    bool drawn = copySprite(piece, *pop);
    drawn = copyChildren(piece, *pop) || drawn;
    if (!drawn) {
        GameObject::destroy(pop);
        return nullptr;
    }
    auto* fade = pop->addComponent<EffectFade>();
    fade->lifetime = kPopSeconds;
    fade->endScale = kPopGrowth;
    return pop;
}

}  // namespace douse
