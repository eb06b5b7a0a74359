/*
 * Ties a new balloon to the first suitable body that enters, then removes itself.
 * onTriggerEnter2D() picks the tie and the spawn point, and makeBalloon() creates the balloon and
 * sets up its joint, line and body. hasGen is set before the balloon is made and cleared if that
 * fails, so a failed attempt leaves the generator armed.
 */
#include "game/play/props/GenBalloon.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/core/SoundManager.h"
#include "game/play/Man.h"
#include "game/play/props/Linescript.h"
#include "game/play/props/Portal.h"

namespace douse {

void GenBalloon::onTriggerEnter2D(Collider2D& other) {
    if (hasGen || gameObject()->isDestroying()) return;
    GameObject* obj = other.gameObject();
    GameObject* balloon = nullptr;
    if (Man* man = Portal::getMan(obj)) {
        GameObject* head = man->head.get();
        GameObject* link = man->link.get();
        // A man missing either part is ignored while hasGen is still false, so a later entry can
        // still work.
        if (!head || !link) return;
        hasGen = true;
        Vec2 above = head->transform().position() + Vec2{0, kBalloonHeight};
        link->transform().setRotation(0.0f);  // upright: the balloon holds him standing
        balloon = makeBalloon(above, link->getComponent<Rigidbody2D>(), *link);
    } else if (auto* rb = obj->getComponent<Rigidbody2D>()) {
        hasGen = true;
        balloon = makeBalloon(obj->transform().position() + Vec2{0, kBalloonHeight}, rb, *obj);
    } else {
        return;  // nothing to lift: stay armed
    }
    if (!balloon) {
        hasGen = false;  // the template is broken (logged): nothing was tied, try again later
        return;
    }
    // Listeners run before destroy() is called on the generator they are handed.
    onGenBalloon.invoke(gameObject(), balloon);
    SoundManager::Instance()->playSound(Sound::bubble);
    GameObject::destroy(gameObject());
}

GameObject* GenBalloon::makeBalloon(Vec2 above, Rigidbody2D* tie, GameObject& tieObject) {
    GameObject* balloon = Templates::instantiate(balloonPrefab, above, 0.0f);
    if (!balloon) return nullptr;
    // Joint, line and body are each optional: a template without one skips that step and still
    // yields a balloon.
    if (auto* hinge = balloon->getComponent<HingeJoint2D>()) hinge->setConnectedBody(tie);
    if (auto* line = balloon->getComponent<Linescript>()) line->ConnectedObj = tieObject.ref();
    if (auto* rb = balloon->getComponent<Rigidbody2D>()) {
        rb->setMass(mass);
        rb->setGravityScale(gravity);
        rb->setDrag(drag);
    }
    if (!partical.empty()) Templates::instantiate(partical, above, 0.0f);
    return balloon;
}

}  // namespace douse
