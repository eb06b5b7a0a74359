/*
 * Places particle effects over interface or world objects and animates counters and icons in real
 * time. spawnEffectOver finds the spot through worldPositionOf and takes its sorting order from
 * the caller, who can derive it from the canvas helpers; celebrateGain joins it with a sound and a
 * bump. Running tweens are kept in slots the caller owns, so a new animation can stop the one
 * before it.
 */
#include "game/hints/UiEffect.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"

namespace douse {

Vec2 worldPositionOf(GameObject& element) {
    auto* rect = element.getComponent<RectTransform>();
    Camera* camera = Camera::main();
    // An element with a RectTransform is placed by its screen centre, which the main camera
    // converts to world space; lacking either, the plain transform position is used.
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

int canvasLayerAboveParent(Component& component) {
    // The search starts at the parent, so a canvas on the component's own object is not counted;
    // an object without a parent gives 0.
    Transform* parent = component.transform().parent();
    return parent ? canvasSortingOrderAbove(parent->gameObject()) : 0;
}

// Stopping the slot first keeps an unfinished bump from fighting over the scale. The settling
// tween goes into the same slot, so a later kill reaches either half. The callback holds icon and
// slot by reference, so both must outlive the growing half.
void bump(Transform& icon, TweenHandle& slot, float scale, float growSeconds, float settleSeconds) {
    slot.kill();
    slot = Tweens::scale(icon, {scale, scale}, growSeconds).setRealTime().onComplete([&icon, &slot, settleSeconds] {
        slot = Tweens::scale(icon, {1, 1}, settleSeconds).setRealTime();
    });
}

namespace counter {

void show(const Ref<Text>& label, int value) {
    if (Text* text = label.get()) text->text = std::to_string(value);
}

// Counting starts from the number on display: interrupted at 7 and sent to 12, it goes on from 7.
// shown is written by reference on each step and must outlive the tween, while label is copied.
void countTo(TweenHandle& slot, int& shown, int end, float seconds, const Ref<Text>& label, GameObject* owner) {
    slot.kill();
    slot = Tweens::counter(shown, end, seconds, [&shown, label](int value) {
               shown = value;
               show(label, value);
           })
               .setRealTime()
               .setTarget(owner);
}

void celebrateGain(const GainLook& look, const std::string& effect, const Ref<GameObject>& anchor, int layer,
                   const Ref<GameObject>& icon, TweenHandle& bumpSlot) {
    if (SoundManager* sound = SoundManager::Instance()) sound->playSound(look.sound);
    if (GameObject* at = anchor.get()) spawnEffectOver(effect, *at, layer + 1);
    if (GameObject* picture = icon.get())
        bump(picture->transform(), bumpSlot, look.bumpScale, look.bumpGrowSeconds, look.bumpSettleSeconds);
}

}  // namespace counter
}  // namespace douse
