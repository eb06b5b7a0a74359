#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace douse {

class GameObject;

// Position, rotation (degrees counter-clockwise about the depth axis) and scale of an object,
// relative to its parent; the world values are derived on demand by walking the parents.
// Children are kept in order (the sibling order is the drawing and walking order).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void setLocalPosition(Vec2 p) { localPosition_ = p; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    void setLocalScale(Vec2 s) { localScale_ = s; }

    Vec2 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void setPosition(Vec2 world);
    void setRotation(float worldDegrees);
    void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }

    // Local point of this transform to world space, and back.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    // Directions ignore position and scale.
    Vec2 transformDirection(Vec2 local) const { return rotateDegrees(local, rotation()); }
    Vec2 right() const { return transformDirection({1, 0}); }
    Vec2 up() const { return transformDirection({0, 1}); }

    Transform* parent() const { return parent_; }
    // Moves this object under a new parent (null: the scene root). With worldPositionStays the
    // world pose is kept, otherwise the local values are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const;
    // A direct child by name, or a path of names joined by "/".
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }

    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace douse
