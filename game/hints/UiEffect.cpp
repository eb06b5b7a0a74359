#include "game/hints/UiEffect.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace douse {

Vec2 worldPositionOf(GameObject& element) {
    auto* rect = element.getComponent<RectTransform>();
    Camera* camera = Camera::main();
    if (rect && camera) return camera->screenToWorldPoint(rect->screenCenter());
    return element.transform().position();
}

int canvasSortingOrderAbove(GameObject& object) {
    Canvas* canvas = object.getComponentInParent<Canvas>();
    return canvas ? canvas->effectiveSortingOrder() : 0;
}

GameObject* spawnEffectOver(const std::string& effect, GameObject& element, int sortingOrder) {
    if (effect.empty()) return nullptr;
    const bool onCanvas = element.getComponentInParent<Canvas>() != nullptr;
    GameObject* made = Templates::instantiate(effect, worldPositionOf(element), 0.0f);
    if (!made)
        return nullptr;
    for (ParticleSystem* particles : made->getComponentsInChildren<ParticleSystem>(true)) {
        particles->sortingOrder = sortingOrder;
        particles->drawWithUi = onCanvas;
    }
    return made;
}

}  // namespace douse
