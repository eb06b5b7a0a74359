#pragma once
#include "engine/physics/Collider2D.h"

namespace douse {

// A circle centred on the offset; the radius grows with the larger axis of the lossy scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void buildShapes(const ShapeSpace& space) override;

private:
    float radius_ = 0.5f;
};

}  // namespace douse
