/*
 * Runs the engine on the built content and checks which sprites, sorting orders and particle ages
 * the skin code leaves on the man's parts. A test usually stores a skin, loads a scene, changes
 * the skin or calls a helper on objects it made, and compares the result with the parts expected
 * for that skin. Sprites are compared by resource name, not by pixels. The skin manager, level
 * manager, screen and time are global, so each test starts with a new engine and clears the
 * managers on both sides.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/app/GameRegistration.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManSkin.h"
#include "game/skins/ManSortLayer.h"
#include "game/skins/ManStyleManager.h"
#include "game/skins/RealTimeParticle.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

// The built game drawn through the recording backend, so sprites are really loaded.
class ManSkinTest : public ::testing::Test {
protected:
    ManSkinTest() {
        ManStyleManager::resetInstance();
        LevelManager::reset();
        registerGameComponents();
        Screen::setOutputSize(1080, 1920);
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, &backend});
    }
    ~ManSkinTest() override {
        // The engine goes first, while the managers its scenes use are still in place.
        engine.reset();
        ManStyleManager::resetInstance();
        LevelManager::reset();
        Time::reset();
    }
    void load(const std::string& scene) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine->scenes().loadSceneNow(scene));
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
    }
    // "key=skin" of every sprite part under the object, e.g. "head=18".
    static std::multiset<std::string> dress(const std::string& path) {
        // A multiset, because both arms and both legs give the same entry and a set would hide a
        // missing one.
        std::multiset<std::string> out;
        GameObject* root = GameObject::find(path);
        EXPECT_NE(root, nullptr) << path;
        if (!root) return out;
        for (ManSkin* part : root->getComponentsInChildren<ManSkin>(true)) {
            const Sprite* sprite = nullptr;
            if (auto* r = part->gameObject()->getComponent<SpriteRenderer>()) sprite = r->sprite.get();
            // A part is drawn either by a SpriteRenderer in the world or by an Image on a canvas;
            // were both present, the Image's sprite would be the one reported.
            if (auto* i = part->gameObject()->getComponent<Image>()) sprite = i->sprite.get();
            out.insert(part->key + "=" + (sprite ? sprite->name : "none"));
        }
        return out;
    }
    static std::multiset<std::string> manIn(const std::string& skin) {
        std::multiset<std::string> out;
        // Eight entries, with arm and leg listed twice to match the man's two of each. For skin
        // "23" the head gives "head=Art/Man/man23/head".
        for (const char* key : {"torso", "head", "fuse", "spark", "arm", "arm", "leg", "leg"})
            out.insert(std::string(key) + "=Art/Man/man" + skin + "/" + key);
        return out;
    }

    // The engine is built from the data path and a pointer to the backend, so both are declared
    // before it and outlive it.
    TempDir data{"man-skin"};
    RecordingBackend backend{1080, 1920};
    std::unique_ptr<Engine> engine;
};

TEST_F(ManSkinTest, TheLevelsManWearsTheSkinAndChangesInTheFrameOfTheEvent) {
    // Stored before the load, since the man is dressed from the saved skin as the scene comes up.
    PrefManager::setManStyle("23");
    load("Section_1_2");
    EXPECT_EQ(dress("sprites/Man"), manIn("23"));
    ManStyleManager::instance().changeManStyle("18");
    EXPECT_EQ(dress("sprites/Man"), manIn("18"));  // before any further frame
    EXPECT_EQ(PrefManager::getManStyle(), "18");
}

TEST_F(ManSkinTest, TheHomeMansPartsAreDressedByManReDeal) {
    PrefManager::setManStyle("9");
    load("Home");
    EXPECT_EQ(dress("sprites/Man").size(), 8u);  // seven parts and the spark on his fuse
    EXPECT_EQ(dress("sprites/Man").count("head=Art/Man/man9/head"), 1u);
    ManStyleManager::instance().changeManStyle("0");
    EXPECT_EQ(dress("sprites/Man").count("head=Art/Man/man0/head"), 1u);
}

TEST_F(ManSkinTest, RedealPinsADialogsManToItsSkinAboveTheCanvas) {
    load("Section_1_2");
    GameObject* shown = Templates::instantiate("Skins/ManFigure", {0, 0}, 0);
    ASSERT_NE(shown, nullptr);
    GameObject* world = GameObject::create("worldMan");
    GameObject* part = GameObject::create("head", &world->transform());
    // This part has a plain renderer and no ManSkin, so redeal has to find the new sprite without
    // one: man0/head must become man27/head.
    part->addComponent<SpriteRenderer>()->sprite = ManStyleManager::instance().getSkinSprite("head", "0");
    part->getComponent<SpriteRenderer>()->sortingOrder = 4;
    GameObject* sparks = GameObject::create("sparks", &world->transform());
    sparks->addComponent<ParticleSystem>()->sortingOrder = 2;
    DialogManUnlock::redeal(shown, 100, "27");
    DialogManUnlock::redeal(world, 100, "27");
    frames(1);
    EXPECT_EQ(dress("ManFigure"), manIn("27"));
    EXPECT_EQ(part->getComponent<SpriteRenderer>()->sprite->name, "Art/Man/man27/head");
    // The part keeps its place among the others and lands above the canvas: 100 + 4 + 1 = 105. The
    // particles follow the same sum, 100 + 2 + 1 = 103.
    EXPECT_EQ(part->getComponent<SpriteRenderer>()->sortingOrder, 105);
    EXPECT_EQ(sparks->getComponent<ParticleSystem>()->sortingOrder, 103);
    EXPECT_NE(sparks->getComponent<RealTimeParticle>(), nullptr);
    // Pinned: wearing another skin leaves the announced one on show.
    ManStyleManager::instance().changeManStyle("5");
    EXPECT_EQ(dress("ManFigure"), manIn("27"));
    // The level's man is not pinned, so the same change does reach him.
    EXPECT_EQ(dress("sprites/Man"), manIn("5"));
}

TEST_F(ManSkinTest, ManSortLayerRaisesThePartsAndTheListedParticlesAtStart) {
    load("Section_1_2");
    GameObject* root = GameObject::create("shownMan");
    GameObject* head = GameObject::create("head", &root->transform());
    head->addComponent<SpriteRenderer>()->sortingOrder = 4;
    GameObject* sparks = GameObject::create("sparks");  // listed, not a child
    auto* ps = sparks->addComponent<ParticleSystem>();
    ps->sortingOrder = 1;
    auto* layer = root->addComponent<ManSortLayer>();
    layer->baseLayer = 50;
    // The layer reads its fields when it starts, in the next frame, so they must be filled before
    // that frame runs.
    layer->ps = {Ref<ParticleSystem>(ps)};
    frames(1);
    // The base is simply added here, 50 + 4 and 50 + 1, without the extra one that redeal puts on
    // top.
    EXPECT_EQ(head->getComponent<SpriteRenderer>()->sortingOrder, 54);
    EXPECT_EQ(ps->sortingOrder, 51);
}

TEST_F(ManSkinTest, ParticlesOfAPausedDialogMoveInRealTime) {
    load("Section_1_2");
    auto emitter = [](const std::string& name, bool realTime) {
        GameObject* go = GameObject::create(name);
        auto* ps = go->addComponent<ParticleSystem>();
        // No steady emission, so the single particle emitted below is the one at index 0, and its
        // 10 s lifetime outlasts the full second this test runs.
        ps->rateOverTime = 0;
        ps->startSpeed = 1;
        ps->startLifetime = 10;
        ps->emit(1);
        if (realTime) go->addComponent<RealTimeParticle>();
        return ps;
    };
    ParticleSystem* held = emitter("held", false);
    ParticleSystem* moving = emitter("moving", true);
    Time::setTimeScale(0);
    frames(30);
    EXPECT_FLOAT_EQ(held->particles()[0].age, 0.0f);
    // 30 frames of 1/60 s make half a second, though the time scale is zero.
    EXPECT_NEAR(moving->particles()[0].age, 0.5f, 0.02f);
    Time::setTimeScale(1);
    frames(30);  // with time running it is not stepped twice
    // Another half second brings the age to 1.0; stepping by both game time and real time would
    // give about 1.5.
    EXPECT_NEAR(moving->particles()[0].age, 1.0f, 0.02f);
}

}  // namespace
}  // namespace douse::test
