#include "game/play/DragGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/play/ClickAndMove.h"
#include "game/play/WorldAnchor.h"

namespace douse {
namespace {

// Where the hand is along one showing (0..1 of the cycle): it rests on the piece, slides to
// the goal with a gentle start and stop, rests there, and starts over.
float slide(float phase) {
    constexpr float kPress = 0.2f, kArrive = 0.75f;
    if (phase <= kPress) return 0;
    if (phase >= kArrive) return 1;
    float t = (phase - kPress) / (kArrive - kPress);
    return t * t * (3 - 2 * t);
}

}  // namespace

void DragGuide::start() { input_ = Ref<ClickAndMove>(GameObject::findObjectOfType<ClickAndMove>()); }

bool DragGuide::held() const {
    ClickAndMove* input = input_.get();
    return input && input->downObj && input->downObj.get() == piece.get();
}

void DragGuide::update() {
    GameObject* p = piece.get();
    GameObject* goal = to.get();
    if (!p || !goal || !p->activeInHierarchy()) {
        gameObject()->setActive(false);
        return;
    }
    Vec2 from = p->transform().position(), end = goal->transform().position();
    bool holding = held();
    if (!holding && Vec2::distance(from, end) <= kArrived) {
        gameObject()->setActive(false);
        if (GameObject* n = next.get()) n->setActive(true);
        return;
    }
    RectTransform* h = hand.get();
    if (!h) return;
    // While the player holds the piece, the hand steps aside.
    if (h->gameObject()->activeSelf() == holding) h->gameObject()->setActive(!holding);
    if (holding) {
        clock_ = 0;
        return;
    }
    clock_ += Time::deltaTime();
    float phase = std::fmod(clock_, std::max(cycle, 0.1f)) / std::max(cycle, 0.1f);
    WorldAnchor::place(*h, from + (end - from) * slide(phase));
}

}  // namespace douse
