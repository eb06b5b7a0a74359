/*
 * Collects tagged objects and balloon generators into flat lists, where an object's position is
 * the number a recording can refer to. The three collectors differ only in the test they hand to
 * one shared walk, so they agree on order and on what is left out. The scene variants look up
 * "sprites" afresh on each call.
 */
#include "game/hints/HintIndex.h"

#include "engine/scene/GameObject.h"
#include "game/play/props/GenBalloon.h"

namespace douse {
namespace {

template <class Visit>
void walk(GameObject& parent, Visit& visit) {
    for (auto& child : parent.transform().children()) {
        // The test comes before both the visit and the descent, so a skipped subtree takes up no
        // positions. Changing it, or the visiting order, would shift the numbers that existing
        // recordings hold.
        if (child->name() == "Man" || child->name() == "Water") continue;
        visit(*child);
        walk(*child, visit);
    }
}

}  // namespace

std::vector<GameObject*> clickableObjectsOf(GameObject& sprites) {
    std::vector<GameObject*> out;
    auto visit = [&](GameObject& obj) {
        if (obj.compareTag("clickable")) out.push_back(&obj);
    };
    walk(sprites, visit);
    return out;
}

std::vector<GameObject*> movableObjectsOf(GameObject& sprites) {
    std::vector<GameObject*> out;
    auto visit = [&](GameObject& obj) {
        if (obj.compareTag("clickable_movable")) out.push_back(&obj);
    };
    walk(sprites, visit);
    return out;
}

std::vector<GenBalloon*> balloonGeneratorsOf(GameObject& sprites) {
    std::vector<GenBalloon*> out;
    auto visit = [&](GameObject& obj) {
        // A generator is found by its component whatever its tag, so its position here says
        // nothing about one in the clickable list.
        if (auto* gen = obj.getComponent<GenBalloon>()) out.push_back(gen);
    };
    walk(sprites, visit);
    return out;
}

std::vector<GameObject*> sceneClickableObjects() {
    GameObject* sprites = GameObject::find("sprites");
    return sprites ? clickableObjectsOf(*sprites) : std::vector<GameObject*>{};
}

std::vector<GameObject*> sceneMovableObjects() {
    GameObject* sprites = GameObject::find("sprites");
    return sprites ? movableObjectsOf(*sprites) : std::vector<GameObject*>{};
}

std::vector<GenBalloon*> sceneBalloonGenerators() {
    GameObject* sprites = GameObject::find("sprites");
    return sprites ? balloonGeneratorsOf(*sprites) : std::vector<GenBalloon*>{};
}

}  // namespace douse
