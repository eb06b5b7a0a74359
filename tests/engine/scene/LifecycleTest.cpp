/*
 * Checks when component hooks run and when objects come alive, die or change scene, by stepping a
 * Runtime one frame at a time. Probe components append "id:hook" to one shared list, and a test
 * compares that list with the exact order it expects, clearing it between steps. Destruction and
 * scene loads take effect at the end of a frame, so those tests look both before and after the
 * frame. Raw pointers to destroyed objects are dead after it, which is why Ref or a lookup by name
 * is used there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace douse;

namespace {

std::vector<std::string> events;

// The id is empty until the caller sets it, and addComponent on an active object has already run
// awake and onEnable by then; those two are logged as ":awake" and ":enable".
struct Probe : Component {
    std::string id;
    void awake() override { events.push_back(id + ":awake"); }
    void onEnable() override { events.push_back(id + ":enable"); }
    void start() override { events.push_back(id + ":start"); }
    void update() override { events.push_back(id + ":update"); }
    void lateUpdate() override { events.push_back(id + ":late"); }
    void fixedUpdate() override { events.push_back(id + ":fixed"); }
    void onDisable() override { events.push_back(id + ":disable"); }
    void onDestroy() override { events.push_back(id + ":destroy"); }
};

// Clears the whole list, not just this probe's entries, so the test starts its record after awake
// and onEnable.
Probe* addProbe(GameObject* go, const std::string& id) {
    auto* p = go->addComponent<Probe>();
    p->id = id;
    events.clear();
    return p;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    Runtime runtime;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    GameObject* go = GameObject::create("a");
    auto* p = go->addComponent<Probe>();
    // awake and onEnable ran inside addComponent, before the id was set.
    EXPECT_EQ(events, (std::vector<std::string>{":awake", ":enable"}));
    events.clear();
    p->id = "a";
    // The first frame runs start ahead of the fixed step, so fixedUpdate can rely on what start
    // set up.
    runtime.frame(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));
    events.clear();
    GameObject::destroy(go);
    EXPECT_TRUE(go->isDestroying());
    runtime.frame(1.0 / 60);
    // No more updates once destroy was asked; the hooks run at the end of the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
    GameObject* go = GameObject::create("a");
    GameObject* child = GameObject::create("child", &go->transform());
    auto* p = addProbe(child, "c");
    Ref<GameObject> ref = go->ref();
    Ref<Probe> probeRef(p);
    // Destroying the parent marks the child at once, but both stay readable until the frame ends.
    // After that go, child and p must not be touched.
    GameObject::destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(probeRef);
    EXPECT_TRUE(child->isDestroying());
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(GameObject::find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::create("a");
    auto* p = addProbe(go, "p");
    Ref<Probe> ref(p);
    // Given a component, destroy takes only that one away, so go is still a valid pointer after
    // the frame.
    GameObject::destroy(p);
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->getComponent<Probe>(), nullptr);
    EXPECT_EQ(GameObject::find("a"), go);
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivation) {
    GameObject* parent = GameObject::create("parent");
    parent->setActive(false);
    GameObject* child = GameObject::create("child", &parent->transform());
    // The child is active itself, but its parent is not, so awake and onEnable are held back, and
    // running a frame does not release them. The id can therefore be set in time to appear in the
    // awake entry.
    auto* p = child->addComponent<Probe>();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(events.empty());
    p->id = "c";
    parent->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c:awake", "c:enable"}));
    events.clear();
    parent->setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
    events.clear();
    // The component is already silent through its parent, so disabling it logs nothing. onEnable
    // needs both an active hierarchy and an enabled component: activating the parent alone is not
    // enough, and setEnabled(true) then completes the pair. Awake does not run a second time.
    p->setEnabled(false);
    parent->setActive(true);
    EXPECT_TRUE(events.empty());
    p->setEnabled(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c:enable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void update() override {
            // Adds a probe in the first update only; without the check there would be a new one
            // each frame and the second list would not match.
            if (!spawned) {
                spawned = gameObject()->addComponent<Probe>();
                spawned->id = "s";
            }
        }
        Probe* spawned = nullptr;
    };
    GameObject* go = GameObject::create("a");
    go->addComponent<Spawner>();
    events.clear();
    runtime.frame(1.0 / 60);
    // Not started yet, so no lateUpdate in the frame it was added.
    EXPECT_EQ(events, (std::vector<std::string>{":awake", ":enable"}));
    events.clear();
    runtime.frame(1.0 / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"s:start", "s:fixed", "s:update", "s:late"}));
}

TEST_F(LifecycleTest, TransformsComposeAndReparentKeepsWorldPose) {
    GameObject* a = GameObject::create("a");
    a->transform().setLocalPosition({10, 0});
    a->transform().setLocalRotation(90);
    a->transform().setLocalScale({2, 2});
    GameObject* b = GameObject::create("b", &a->transform());
    b->transform().setLocalPosition({1, 0});
    // Scale, rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and moves by (10, 0) to (10, 2).
    Vec2 p = b->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(b->transform().rotation(), 90, 1e-5);
    // Leaving the parent keeps the world pose, so what the parent contributed moves into the local
    // values: the local scale goes from 1 to 2.
    b->transform().setParent(nullptr);
    EXPECT_NEAR(b->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(b->transform().localScale().x, 2, 1e-5);
    // A round trip through the same transform: (3, -4) becomes (6, -8), then (8, 6), then (18, 6),
    // and the inverse must undo the steps in reverse order.
    Vec2 back = a->transform().inverseTransformPoint(a->transform().transformPoint({3, -4}));
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, -4, 1e-5);
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
    GameObject* root = GameObject::create("sprites");
    GameObject* box = GameObject::create("box1", &root->transform());
    box->setTag("clickable");
    addProbe(box, "p");
    // Deactivated before its probe is added. Lookup by name passes over it, and the search by type
    // counts it only when asked to include inactive objects: 1 against 2.
    GameObject* hidden = GameObject::create("hidden", &root->transform());
    hidden->setActive(false);
    hidden->addComponent<Probe>();
    EXPECT_EQ(GameObject::find("sprites/box1"), box);
    EXPECT_EQ(GameObject::find("box1"), box);
    EXPECT_EQ(GameObject::find("hidden"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("clickable"), box);
    EXPECT_EQ(GameObject::findObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(root->transform().find("box1"), &box->transform());
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoads) {
    // Supplies an empty scene for whatever name is asked, so loading needs no files.
    runtime.scenes().setSceneSource([](const std::string& name) { return std::make_unique<Scene>(name); });
    GameObject* kept = GameObject::create("SoundManager");
    GameObject::dontDestroyOnLoad(kept);
    GameObject* lost = GameObject::create("lost");
    Ref<GameObject> keptRef = kept->ref(), lostRef = lost->ref();
    std::vector<std::string> loaded;
    runtime.scenes().addLoadedListener([&](const std::string& n) { loaded.push_back(n); });
    // The load is only requested here; the old scene's objects live until the frame below ends.
    // The kept object survives the switch, and the listener hears of the scene once.
    runtime.scenes().loadScene("Home");
    EXPECT_TRUE(lostRef);  // not before the end of the frame
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
    EXPECT_EQ(runtime.scenes().activeSceneName(), "Home");
    EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedSteps) {
    GameObject* go = GameObject::create("a");
    addProbe(go, "a");
    Time::setTimeScale(0);
    runtime.frame(1.0 / 60);
    // The frame still runs start, update and lateUpdate, but no scaled time passes, so no fixed
    // step falls due. Unscaled time goes on as usual.
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    // The time scale is static, so it is set back for the tests that follow.
    Time::setTimeScale(1);
}

TEST_F(LifecycleTest, UpdatesFollowEveryChangeOfTheLiveSet) {
    GameObject* parent = GameObject::create("parent");
    GameObject* go = GameObject::create("a", &parent->transform());
    auto* p = addProbe(go, "a");
    // Runs one frame on an empty list and counts the updates logged under the id "a", so each
    // check covers exactly the change made just before it.
    auto updates = [&] {
        events.clear();
        runtime.frame(1.0 / 60);
        return std::count(events.begin(), events.end(), "a:update");
    };
    EXPECT_EQ(updates(), 1);
    p->setEnabled(false);
    EXPECT_EQ(updates(), 0);
    p->setEnabled(true);
    EXPECT_EQ(updates(), 1);
    parent->setActive(false);
    EXPECT_EQ(updates(), 0);
    parent->setActive(true);
    EXPECT_EQ(updates(), 1);
    auto* second = go->addComponent<Probe>();
    // Shares the first probe's id so that both are counted together. Once p is destroyed it gets
    // no update even in the frame that removes it, which leaves 1.
    second->id = "a";
    EXPECT_EQ(updates(), 2);  // added between frames: started and updated in the next one
    GameObject::destroy(p);
    EXPECT_EQ(updates(), 1);
}
