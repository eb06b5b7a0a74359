#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

namespace douse {

// Keeps a layout clear of a tall phone's unsafe bands: the status bar with its camera cut-out
// at the top and the gesture bar at the bottom.
//
// On the 1125x2436 screen it keeps 75 canvas units clear at the top and 70 at the bottom. On
// another screen with unsafe bands (Screen::safeArea) it keeps those bands clear; elsewhere it
// changes nothing. On a root canvas, whose parent is the screen, it pads the canvas; on any
// other rectangle it sets the vertical parts of its offsets (the rectangle stretched over its
// parent). It looks again when the screen changes size (a resized window).
class UIAdapter : public Component {
public:
    static constexpr int kNamedWidth = 1125;
    static constexpr int kNamedHeight = 2436;
    static constexpr float kNamedTop = 75.0f;
    static constexpr float kNamedBottom = 70.0f;

    void awake() override;
    void update() override;

    // Canvas units kept clear at the top and the bottom on the current screen.
    static Vec2 bandsFor(float canvasScale);

private:
    void adapt();

    int adaptedWidth_ = 0, adaptedHeight_ = 0;
    bool kept_ = false;
    float keptTop_ = 0, keptBottom_ = 0;  // the rectangle's own vertical offsets
};

}  // namespace douse
