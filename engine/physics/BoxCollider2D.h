#pragma once
#include "engine/physics/Collider2D.h"

namespace douse {

// A rectangle of the given size (local units, before scale) centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    // Changing it at run time rebuilds the fixture; contacts carry on.
    void setSize(Vec2 size);

protected:
    void buildShapes(const ShapeSpace& space) override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace douse
