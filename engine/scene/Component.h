#pragma once
#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Joint2D;

// Behaviour attached to a GameObject. The engine calls the hooks in this order:
// awake (once, when the object is first active), onEnable, start (once, before the first
// update), then every frame update and lateUpdate, fixedUpdate at each physics step;
// onDisable when it or its object stops being active, onDestroy once at the end of the frame
// in which it or its object was destroyed.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the state in which hooks run.
    bool isActiveAndEnabled() const;
    // True from the moment destroy was asked for it or its object.
    bool isDestroying() const { return destroyRequested_; }

    // The registered type name (or the C++ type name when not registered).
    std::string typeName() const;

    template <class T>
    Ref<T> refAs();

    // A small number for this object's most-derived class (see componentCast).
    int classId() const {
        if (classId_ < 0) classId_ = lookUpClassId();
        return classId_;
    }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics and platform notifications.
    virtual void onTriggerEnter2D(Collider2D& other) {}
    virtual void onTriggerStay2D(Collider2D& other) {}
    virtual void onTriggerExit2D(Collider2D& other) {}
    virtual void onCollisionEnter2D(const Collision2D& collision) {}
    virtual void onCollisionExit2D(const Collision2D& collision) {}
    virtual void onJointBreak2D(Joint2D& joint) {}
    virtual void onParticleCollision(GameObject& particleSystemObject) {}
    virtual void onApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    friend class SceneManager;

    int lookUpClassId() const;

    GameObject* gameObject_ = nullptr;
    mutable int classId_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

}  // namespace douse

// componentCast and refAs.
#include "engine/scene/ComponentCast.h"
