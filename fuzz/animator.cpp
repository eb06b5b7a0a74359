// Anims/<name>: an animation state machine, parsed and then played on a small object tree
// with every trigger set in turn.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    auto controller = AnimatorControllerLoader::parse(fuzz::asText(data, size), "Anims/Fuzz");
    if (!controller) return 0;
    // Built at the first input that parses and kept for the later ones, so whatever an input adds
    // to its scene has to be removed before returning.
    static Runtime runtime;
    GameObject* root = GameObject::createIn(runtime.scenes().activeScene(), "root");
    GameObject* child = GameObject::create("a", &root->transform());
    GameObject::create("b", &child->transform());
    Animator* animator = root->addComponent<Animator>();
    animator->setController(controller);
    // Walks the controller's states as listed, whichever one the animator is in: the triggers of
    // all of a state's transitions are set together, then one step lets them act.
    for (const AnimatorLayer& layer : controller->layers) {
        for (const AnimatorState& state : layer.states) {
            for (const AnimatorTransition& t : state.transitions)
                for (const TransitionCondition& c : t.conditions) animator->setTrigger(c.parameter);
            animator->step(0.1f);
            (void)animator->normalizedTime();
            (void)animator->clipLength(state.name);
        }
    }
    // Four more seconds with no new triggers, so that running clips and transitions can play on.
    for (int i = 0; i < 8; ++i) animator->step(0.5f);
    // Queueing alone leaves the tree in place; no frame runs here, so the flush is called
    // directly.
    runtime.scenes().queueDestroy(root);
    runtime.scenes().flushDestroyed();
    return 0;
}
