/*
 * Switches components on and off and answers questions about their state and type. Before awake or
 * under an inactive object, setEnabled() only stores the flag; otherwise enabledCalled_ keeps
 * onEnable and onDisable in strict alternation.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace douse {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneManager::markStructureChanged();
    if (!gameObject_ || destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook runs, so a component list collected inside onEnable can already
        // include this one.
        enabledCalled_ = true;
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

int Component::lookUpClassId() const { return componentcast::classIdOf(typeid(*this)); }

std::string Component::typeName() const { return ComponentRegistry::nameOf(typeid(*this)); }

}  // namespace douse
