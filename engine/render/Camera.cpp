/*
 * Converts between world units, screen pixels and viewport fractions, and picks the camera the
 * game looks through. World conversions rest on one scale, pixels per world unit, taken from half
 * the view's height. Point conversions use Screen's own width and height, while the WorldToPixels
 * mapping uses the game rectangle, so it also carries that rectangle's place in the output.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace douse {
namespace {

// A zero or negative size would break the divisions below; 0.0001 is the floor.
float safeSize(float orthographicSize) { return std::max(orthographicSize, 1e-4f); }

WorldToPixels mappingFor(Vec2 center, float orthographicSize) {
    PixelRect r = Screen::gameRect();
    WorldToPixels m;
    m.worldCenter = center;
    m.pixelsPerUnit = r.h / (2.0f * safeSize(orthographicSize));
    m.outputCenter = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    return m;
}

}  // namespace

Camera* Camera::main() {
    // Which camera is main changes only with the scene's structure (tags included): drawing and
    // every screen-to-world conversion ask, several times a frame.
    static Camera* cached = nullptr;
    static uint64_t version = 0;
    // A separate flag, so that having no camera is cached like any other answer.
    static bool valid = false;
    if (valid && version == SceneManager::structureVersion()) return cached;
    cached = findMain();
    version = SceneManager::structureVersion();
    valid = true;
    return cached;
}

Camera* Camera::findMain() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    GameObject::forEachLoadedRoot([&](GameObject& root) {
        root.walk([&](GameObject& go) {
            go.forEachComponent<Camera>([&](Camera* c) {
                // Once a tagged camera is found the rest are skipped; until then the first active
                // one is kept as the fallback.
                if (tagged || !c->isActiveAndEnabled()) return;
                if (!first) first = c;
                if (go.compareTag("MainCamera")) tagged = c;
            });
            return tagged == nullptr;
        }, false);
        return tagged == nullptr;
    });
    return tagged ? tagged : first;
}

Vec2 Camera::position() const { return transform().position(); }

// The size is half the view height: 960 pixels at size 5 give 96 per unit.
float Camera::pixelsPerUnit() const { return Screen::height() / (2.0f * safeSize(orthographicSize)); }

float Camera::viewWidth() const { return Screen::width() / pixelsPerUnit(); }

Vec2 Camera::extraView() const {
    const PixelRect view = Screen::viewRect(), game = Screen::gameRect();
    const float ppu = pixelsPerUnit();
    // Measures the margin at each rectangle's origin corner, never below zero: 48 pixels at 96 per
    // unit give 0.5.
    return {std::max(0, game.x - view.x) / ppu, std::max(0, game.y - view.y) / ppu};
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const {
    Vec2 d = (world - position()) * pixelsPerUnit();
    return {Screen::width() * 0.5f + d.x, Screen::height() * 0.5f + d.y};
}

Vec2 Camera::screenToWorldPoint(Vec2 screen) const {
    Vec2 d{screen.x - Screen::width() * 0.5f, screen.y - Screen::height() * 0.5f};
    return position() + d / pixelsPerUnit();
}

Vec2 Camera::worldToViewportPoint(Vec2 world) const { return screenToViewportPoint(worldToScreenPoint(world)); }

Vec2 Camera::viewportToWorldPoint(Vec2 viewport) const { return screenToWorldPoint(viewportToScreenPoint(viewport)); }

Vec2 Camera::screenToViewportPoint(Vec2 screen) {
    return {screen.x / Screen::width(), screen.y / Screen::height()};
}

Vec2 Camera::viewportToScreenPoint(Vec2 viewport) {
    return {viewport.x * Screen::width(), viewport.y * Screen::height()};
}

WorldToPixels Camera::worldToPixels() const { return mappingFor(position(), orthographicSize); }

// Centred on the origin, 10 units high.
WorldToPixels Camera::defaultWorldToPixels() { return mappingFor({0, 0}, 5.0f); }

}  // namespace douse
