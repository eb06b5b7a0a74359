/*
 * Works out a canvas's scale, its area and the order it draws at. Scale and area come from the
 * root canvas, found by climbing parent canvases, so nested canvases report the root's values.
 * Only the sorting order can be decided lower down. Nothing is cached: each call climbs and
 * computes again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace douse {

namespace {
Canvas* parentCanvas(const Canvas& c) {
    Transform* parent = c.gameObject()->transform().parent();
    return parent ? parent->gameObject().getComponentInParent<Canvas>() : nullptr;
}
}  // namespace

void Canvas::awake() {
    if (!gameObject()->getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const { return parentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = parentCanvas(*c)) c = p;
    return c;
}

float Canvas::scaleFactorFor(Vec2 gameSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    // The logarithms need positive ratios; falling back to 1 also keeps size() from dividing by
    // zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || gameSize.x <= 0 || gameSize.y <= 0) return 1.0f;
    float logW = std::log2(gameSize.x / referenceResolution.x);
    float logH = std::log2(gameSize.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For a 1080x2400 game rect, a 1080x1920 reference and match 0.5, logW is 0 and logH about
    // 0.322, so the factor is 2^0.161, about 1.118.
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    return root->scaleFactorFor(UiScreen::gameRect().size());
}

UiRect Canvas::pixelArea() {
    Canvas* root = rootCanvas();
    const float s = scaleFactor();
    UiRect view = UiScreen::viewRect();
    // Padding is in canvas units, so it is scaled to pixels before it is taken off the view.
    const float top = std::max(root->paddingTop, 0.0f) * s, bottom = std::max(root->paddingBottom, 0.0f) * s;
    return {view.x, view.y + top, view.width, std::max(view.height - top - bottom, 0.0f)};
}

Vec2 Canvas::size() {
    const float s = scaleFactor();
    const UiRect area = pixelArea();
    return {area.width / s, area.height / s};
}

int Canvas::effectiveSortingOrder() {
    Canvas* c = this;
    // The nearest overriding canvas ends the climb, so canvases nested below it take its order,
    // not the root's.
    while (!c->overrideSorting) {
        Canvas* p = parentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

}  // namespace douse
