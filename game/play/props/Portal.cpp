#include "game/play/props/Portal.h"

#include <cmath>
#include <numbers>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/play/Man.h"

namespace douse {

Vec2 Portal::RotationMatrix(Vec2 v, double angle) {
    double theta = angle * std::numbers::pi / 180.0;
    double c = std::cos(theta), s = std::sin(theta);
    return {static_cast<float>(v.x * c + v.y * s), static_cast<float>(v.y * c - v.x * s)};
}

Man* Portal::getMan(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (Man* man = t->gameObject().getComponent<Man>()) return man;
    return nullptr;
}

void Portal::changeVelocity(Rigidbody2D& rb) const {
    const Portal* exit = pair.get();
    if (!exit) return;
    double a = exit->transform().rotation(), b = transform().rotation();
    rb.setVelocity(RotationMatrix(rb.velocity(), -(a - b - 180.0)));
}

void Portal::onTriggerEnter2D(Collider2D& other) {
    Portal* exit = pair.get();
    // A tap takes a piece away by switching it off: a pair that went with it leads nowhere.
    if (!exit || !exit->gameObject()->activeInHierarchy()) return;
    GameObject* obj = other.gameObject();
    if (Man* man = getMan(obj)) {
        sendMan(*man);
        return;
    }
    // Ordinary bodies have no guard: the scene's offset keeps them out of the pair's area.
    obj->transform().setPosition(exit->transform().position() + exit->offset);
    if (auto* rb = obj->getComponent<Rigidbody2D>()) changeVelocity(*rb);
}

void Portal::sendMan(Man& man) {
    if (manTransformed) return;
    Portal* exit = pair.get();
    manTransformed = true;
    exit->manTransformed = true;
    Routines::start(this, resetPairManTransformed(pair));
    Vec2 shift = exit->transform().position() - transform().position() + exit->offset;
    // Every body part moves by the same vector, so the figure keeps its shape.
    for (const auto& part : man.transform().children()) {
        part->transform().translate(shift);
        if (auto* rb = part->getComponent<Rigidbody2D>()) changeVelocity(*rb);
    }
    Routines::start(this, resetManTransformed());
}

Routine Portal::resetManTransformed() {
    co_await seconds(kManGuardSeconds);
    manTransformed = false;
}

Routine Portal::resetPairManTransformed(Ref<Portal> target) {
    co_await seconds(kManGuardSeconds);
    if (Portal* p = target.get()) p->manTransformed = false;
}

}  // namespace douse
