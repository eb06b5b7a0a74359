/*
 * Works out the top and bottom bands and applies them once at awake, then again whenever the
 * output size differs from the one last adapted to.
 */
#include "game/ui/UIAdapter.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace douse {

Vec2 UIAdapter::bandsFor(float canvasScale) {
    if (Screen::outputWidth() == kNamedWidth && Screen::outputHeight() == kNamedHeight) return {kNamedTop, kNamedBottom};
    const PixelRect view = Screen::viewRect(), safe = Screen::safeArea();
    const float scale = canvasScale > 0 ? canvasScale : 1.0f;
    return {float(safe.y - view.y) / scale, float((view.y + view.h) - (safe.y + safe.h)) / scale};
}

void UIAdapter::awake() { adapt(); }

void UIAdapter::update() {
    if (Screen::outputWidth() != adaptedWidth_ || Screen::outputHeight() != adaptedHeight_) adapt();
}

void UIAdapter::adapt() {
    adaptedWidth_ = Screen::outputWidth();
    adaptedHeight_ = Screen::outputHeight();
    auto* canvas = gameObject()->getComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) {
        const Vec2 bands = bandsFor(canvas->scaleFactor());
        canvas->paddingTop = bands.x;
        canvas->paddingBottom = bands.y;
        return;
    }
    auto* rect = gameObject()->getComponent<RectTransform>();
    if (!rect) return;
    // Taken before the first write; on a later pass the offsets may already hold bands.
    if (!kept_) {
        kept_ = true;
        keptTop_ = rect->offsetMax().y;
        keptBottom_ = rect->offsetMin().y;
    }
    Canvas* owner = rect->canvas();
    const Vec2 bands = bandsFor(owner ? owner->scaleFactor() : 1.0f);
    const bool hasBands = bands.x > 0 || bands.y > 0;
    // The top offset is negative because it points inward.
    rect->setOffsetMax({rect->offsetMax().x, hasBands ? -bands.x : keptTop_});
    rect->setOffsetMin({rect->offsetMin().x, hasBands ? bands.y : keptBottom_});
}

}  // namespace douse
