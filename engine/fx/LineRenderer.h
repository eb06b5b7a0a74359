#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"

namespace douse {

// A polyline drawn as one triangle strip of plain colour. Width (world units) and colour
// run from the start values at the first point to the end values at the last, by length
// along the line. Corners are mitred, and bevelled where the mitre would grow too long.
class LineRenderer : public Renderer, public AlphaTarget {
public:
    std::vector<Vec2> positions;
    bool useWorldSpace = true;  // false: positions are local to the transform
    bool loop = false;          // joins the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count) { positions.resize(count > 0 ? count : 0); }
    void setPosition(int index, Vec2 p);
    Vec2 getPosition(int index) const;
    void setPositions(std::vector<Vec2> points) { positions = std::move(points); }
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color c) { startColor = endColor = c; }

    float alpha() const override { return startColor.a; }
    void setAlpha(float a) override { startColor.a = endColor.a = a; }

    void draw(DrawList& list, const WorldToPixels& view) override;

    // A mitre longer than this many half-widths becomes a bevel.
    static constexpr float kMiterLimit = 4.0f;

private:
    // Kept between frames so that drawing allocates nothing.
    std::vector<Vec2> points_;
    std::vector<float> along_;
};

}  // namespace douse
