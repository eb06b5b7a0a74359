/*
 * Computes world placement from local position, rotation and scale by walking up the parent links;
 * no world value is stored, so a change to a parent shows at once in its children. It also moves
 * objects in the hierarchy, where the owning pointer sits in the parent's child list or, for a
 * root, in the scene.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace douse {

Vec2 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

// Multiplied axis by axis, without regard to any rotation between the levels.
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vec2::scale(s, p->localScale_);
    return s;
}

// Scales, rotates, then shifts, and repeats in the parent. With scale (2, 3), no rotation and
// position (10, 0), a root maps (1, 1) to (12, 3).
Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 p = rotateDegrees(Vec2::scale(local, localScale_), localRotation_) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, from the outermost parent inwards: (12, 3) in that example
// becomes (2, 3), then (1, 1). An axis with zero scale cannot be undone and yields 0.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec2 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec2 p = rotateDegrees(inParent - localPosition_, -localRotation_);
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y)};
}

void Transform::setPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

// For a world rotation of 90 under a parent at 30, the local value becomes 60.
void Transform::setRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which is how setParent also refuses to make an object
// its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[index]->transform();
}

// Follows one child name per part, starting below this transform; an empty path returns the
// transform itself. Among children of the same name the first is taken, and the search does not go
// back to try the others.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::siblingIndex() const {
    if (parent_) {
        const auto& kids = parent_->children_;
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == &owner_) return static_cast<int>(i);
        return 0;
    }
    Scene* scene = owner_.scene();
    return scene ? scene->rootIndex(&owner_) : 0;
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* scene = owner_.scene()) scene->moveRoot(&owner_, index);
        return;
    }
    auto& kids = parent_->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& c) { return c.get() == &owner_; });
    if (it == kids.end()) return;
    // A second owner, so that the erase does not free this object.
    auto self = *it;
    kids.erase(it);
    // Clamped after the removal, so the index is the final position: moving the first of three to
    // 2 puts it last.
    index = std::clamp(index, 0, static_cast<int>(kids.size()));
    SceneManager::markStructureChanged();
    kids.insert(kids.begin() + index, std::move(self));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle

    // World values and activity must be read before the links change, as they all depend on the
    // old parent.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();

    // Take the object out of its current owner.
    std::shared_ptr<GameObject> self;
    if (parent_) {
        auto& kids = parent_->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& c) { return c.get() == &owner_; });
        if (it != kids.end()) {
            self = *it;
            kids.erase(it);
        }
    } else if (Scene* scene = owner_.scene()) {
        self = scene->release(&owner_);
    }
    // Without an owning pointer there is nothing to hand over; parent_ is still the old one at
    // this point.
    if (!self) return;

    parent_ = parent;
    SceneManager::markStructureChanged();
    if (parent) {
        parent->children_.push_back(std::move(self));
        Scene* newScene = parent->owner_.scene();
        // Each object stores its scene, so a move between scenes has to update the whole subtree.
        if (newScene != owner_.scene())
            owner_.walk([&](GameObject& go) { go.scene_ = newScene; return true; });
    } else {
        // A child that becomes a root joins the scene it already belonged to.
        owner_.scene()->adopt(std::move(self));
    }

    if (worldPositionStays) {
        // These setters work through the new parent_, so they have to follow its assignment. When
        // the flag is false the local values stay and the object may jump.
        setPosition(worldPos);
        setRotation(worldRot);
        Vec2 parentScale = parent ? parent->lossyScale() : Vec2{1, 1};
        // Unlike in inverseTransformPoint, a zero parent scale keeps the world value as the local
        // one, so the object's own scale is not lost. Otherwise a world scale of 6 under a parent
        // scale of 2 gives 3.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y)};
    }

    bool nowActive = owner_.activeInHierarchy();
    // Runs last, so activation hooks see the final parent and placement, and only when the move
    // changed whether the object is active.
    if (wasActive != nowActive) owner_.propagateActivation(nowActive);
}

}  // namespace douse
