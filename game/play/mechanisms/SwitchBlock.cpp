/*
 * Shrinks a block to nothing with a single tween and then destroys it. dismiss() reads the
 * starting size once, and each tween step writes the current width to both sprite and collider, so
 * picture and shape shrink together.
 */
#include "game/play/mechanisms/SwitchBlock.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Tween.h"

namespace douse {

void SwitchBlock::dismiss() {
    if (dismissed_) return;  // a second switch on the same block finds it already going
    dismissed_ = true;
    Ref<BoxCollider2D> collider(gameObject()->getComponent<BoxCollider2D>());
    Ref<SpriteRenderer> sprite(gameObject()->getComponent<SpriteRenderer>());
    if (!collider || !sprite)
        Log::warning("SwitchBlock on \"" + gameObject()->path() + "\": needs a sprite and a box collider to shrink; it just goes");
    // The sprite's size wins over the collider's; with neither, the tween runs from 0 to 0 and
    // serves only to reach onComplete.
    float width = sprite ? sprite->size.x : collider ? collider->size().x : 0.0f;
    float height = sprite ? sprite->size.y : collider ? collider->size().y : 0.0f;
    float offsetY = collider ? collider->offset().y : 0.0f;
    GameObject* self = gameObject();
    Tweens::to(width, 0.0f, kRetractSeconds, [sprite, collider, height, offsetY](float x) {
        if (auto* s = sprite.get()) s->size = {x, height};
        auto* c = collider.get();
        if (!c) return;
        if (x < kMinWidth) {
            c->setEnabled(false);  // a box of no width is no shape; the block goes next
            return;
        }
        c->setSize({x, height});
        // The box is centred on its offset, so half the width keeps its left edge at x = 0: width
        // 2 spans 0 to 2 around 1, width 1 spans 0 to 1 around 0.5.
        c->setOffset({x * 0.5f, offsetY});
    })
        .setTarget(self)
        .onComplete([self] { GameObject::destroy(self); });
}

}  // namespace douse
