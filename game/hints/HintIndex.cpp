#include "game/hints/HintIndex.h"

#include "engine/scene/GameObject.h"

namespace douse {
namespace {

void collect(GameObject& parent, std::vector<GameObject*>& out) {
    for (auto& child : parent.transform().children()) {
        if (child->name() == "Man" || child->name() == "Water") continue;
        if (child->compareTag("clickable")) out.push_back(child.get());
        collect(*child, out);
    }
}

}  // namespace

std::vector<GameObject*> clickableObjectsOf(GameObject& sprites) {
    std::vector<GameObject*> out;
    collect(sprites, out);
    return out;
}

std::vector<GameObject*> sceneClickableObjects() {
    GameObject* sprites = GameObject::find("sprites");
    return sprites ? clickableObjectsOf(*sprites) : std::vector<GameObject*>{};
}

}  // namespace douse
