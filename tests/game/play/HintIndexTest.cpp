/*
 * Builds a small object tree under "sprites" and checks which objects the hint index lists, and in
 * what order, both from a given root and for the whole scene.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/hints/HintIndex.h"

namespace douse {
namespace {

TEST(HintIndexTest, DepthFirstParentsFirstSkippingTheManAndTheWater) {
    Runtime runtime;
    GameObject* sprites = GameObject::create("sprites");
    auto add = [](const char* name, GameObject* parent, const char* tag = "clickable") {
        GameObject* obj = GameObject::create(name, &parent->transform());
        obj->setTag(tag);
        return obj;
    };
    GameObject* a = add("a", sprites);
    GameObject* a1 = add("a1", a);
    GameObject* man = add("Man", sprites, "Untagged");
    // Tagged by default, so its absence from the list shows the man's children are skipped too.
    add("hat", man);
    // Not listed itself, yet still searched: b1 below it is expected.
    GameObject* b = add("b", sprites, "Untagged");
    GameObject* b1 = add("b1", b);
    GameObject* water = add("Water", sprites);  // skipped even when tagged itself
    add("lid", water);
    GameObject* c = add("c", sprites);
    c->setActive(false);  // hidden objects keep their place
    // Expected in neither list: starting with "clickable" is not enough.
    add("d", sprites, "clickable_movable");

    EXPECT_EQ(clickableObjectsOf(*sprites), (std::vector<GameObject*>{a, a1, b1, c}));
    EXPECT_EQ(sceneClickableObjects(), (std::vector<GameObject*>{a, a1, b1, c}));
}

}  // namespace
}  // namespace douse
