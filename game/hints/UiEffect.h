#pragma once
#include <string>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/time/Tween.h"
#include "game/core/Sound.h"

namespace douse {

class Component;
class GameObject;
class Text;
class Transform;

// Where an element stands in the world: the world point under the centre of a UI rect (through
// the main camera), or the object's own position for a world object.
Vec2 worldPositionOf(GameObject& element);

// The sorting order of the first canvas at or above the object, 0 when there is none.
int canvasSortingOrderAbove(GameObject& object);

// A one-shot particle effect from its template over a UI element (or at a world object):
// created at the element's world position with no rotation, its particles drawn with the
// interface at sortingOrder when the element sits on a canvas, with the world otherwise.
// Null (with the template's error logged) when the template cannot be made.
GameObject* spawnEffectOver(const std::string& effect, GameObject& element, int sortingOrder);

// The sorting order of the nearest canvas above the component's object, searched from its
// parent upwards; 0 when there is none.
int canvasLayerAboveParent(Component& component);

// A counter's icon celebrating a gain, in real time: its scale grows to `scale` over
// growSeconds and settles back to 1 over settleSeconds. `slot` holds the running tween, so a
// new bump replaces one still running.
void bump(Transform& icon, TweenHandle& slot, float scale, float growSeconds, float settleSeconds);

// What the displays of a stored number (coins, hints) share. They count in real time, because
// gains come from reward dialogs that hold the game's time scale at 0.
namespace counter {

// How a display celebrates a gain: its sound, its effect over the anchor one sorting order above
// its canvas, and the bump of its icon.
struct GainLook {
    Sound sound;
    float bumpScale;
    float bumpGrowSeconds;
    float bumpSettleSeconds;
};

void show(const Ref<Text>& label, int value);
// Counts `shown` to `end` over `seconds`, showing every integer on the way; `slot` holds the
// count (a new count starts from the number shown now). Stops with the owner's object.
void countTo(TweenHandle& slot, int& shown, int end, float seconds, const Ref<Text>& label, GameObject* owner);
void celebrateGain(const GainLook& look, const std::string& effect, const Ref<GameObject>& anchor, int layer,
                   const Ref<GameObject>& icon, TweenHandle& bumpSlot);

}  // namespace counter

}  // namespace douse
