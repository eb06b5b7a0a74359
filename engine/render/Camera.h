#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace douse {

// An orthographic camera looking down the depth axis from its transform's position. It sees
// 2 * orthographicSize world units of height; the width follows the 9:16 game rectangle.
// Screen points are screen pixels (origin bottom left of the game rectangle), viewport points
// run 0..1 across it. The camera's rotation and scale are ignored.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the view height, world units
    Color backgroundColor = Color::fromBytes(49, 77, 121);

    // The first active camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* main();

    Vec2 position() const;
    // Screen pixels per world unit for the current screen size.
    float pixelsPerUnit() const;
    // View size in world units: the game rectangle's, what "on screen" means for the game.
    float viewHeight() const { return 2.0f * orthographicSize; }
    float viewWidth() const;
    // World units the camera shows beyond the game rectangle on each side, left and right (x)
    // and above and below (y): more backdrop on a tablet or a tall phone, 0 on the reference
    // screen.
    Vec2 extraView() const;

    Vec2 worldToScreenPoint(Vec2 world) const;
    Vec2 screenToWorldPoint(Vec2 screen) const;
    Vec2 worldToViewportPoint(Vec2 world) const;
    Vec2 viewportToWorldPoint(Vec2 viewport) const;
    static Vec2 screenToViewportPoint(Vec2 screen);
    static Vec2 viewportToScreenPoint(Vec2 viewport);

    // World units to output pixels for drawing this frame.
    WorldToPixels worldToPixels() const;
    // The mapping used when no camera exists: an orthographic size of 5 around the origin.
    static WorldToPixels defaultWorldToPixels();

private:
    static Camera* findMain();
};

}  // namespace douse
