#include <gtest/gtest.h>


#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Templates.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Text.h"
#include "game/play/FailDetector.h"
#include "game/play/FailDetector_catapult_3.h"
#include "game/play/FailDetector_catapult_5.h"
#include "game/play/FailDetectorSwitch.h"
#include "game/play/FailDetector_fall_10.h"
#include "game/play/FailDetector_fall_3.h"
#include "game/play/FailDetector_fall_4.h"
#include "game/play/FailDetector_fall_6.h"
#include "game/play/FailDetector_fan_7.h"
#include "game/play/FailDetector_seesaw_7.h"
#include "game/play/FailDetector_seesaw_9.h"
#include "game/play/FailDetector_shower_2.h"
#include "game/play/FailDetector_sliderA8.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/services/AdsControl.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// A detector whose verdict the test sets.
class ScriptedDetector : public FailDetector {
public:
    bool lost = false;
    bool isFail() override { return lost; }
};

// Level 1's man, camera and controller as the fixture; each test adds its own detector and
// poses the man by hand between physics steps.
class FailDetectorTest : public PlayTest {
protected:
    void SetUp() override {
        loadLevel(0);
        frames(2);
        man = findObject<Man>();
    }
    template <class T>
    T* addDetector() {
        GameObject* obj = GameObject::create(std::string("test detector"));
        T* d = obj->addComponent<T>();
        frames(1);  // its start step finds the man
        return d;
    }
    // Puts the man's head and torso at world points, moving (m/s) or at rest.
    void pose(Vec2 head, Vec2 link, Vec2 velocity = {}) {
        for (auto [part, at] : {std::pair{man->head.get(), head}, std::pair{man->link.get(), link}}) {
            auto* rb = part->getComponent<Rigidbody2D>();
            rb->setPosition(at);
            rb->setVelocity(velocity);
            rb->setAngularVelocity(0);
        }
    }
    Rigidbody2D* addBody(Vec2 at) {
        GameObject* obj = GameObject::create("body");
        obj->transform().setPosition(at);
        obj->addComponent<BoxCollider2D>();
        auto* rb = obj->addComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        return rb;
    }
    Man* man = nullptr;
};

TEST_F(FailDetectorTest, OnScreenIsStrictlyInsideTheViewport) {
    EXPECT_TRUE(FailDetector::isInScreen({0, 0}));
    EXPECT_TRUE(FailDetector::isInScreen({5.39f, 9.59f}));
    EXPECT_FALSE(FailDetector::isInScreen({5.41f, 0}));
    EXPECT_FALSE(FailDetector::isInScreen({0, -9.61f}));
    EXPECT_FALSE(FailDetector::isInScreen({0, 12}));
}

TEST_F(FailDetectorTest, MovingMeansATenthOfAMetrePerSecondOrFiveDegreesPerSecond) {
    Rigidbody2D* body = addBody({3, 0});
    struct Case {
        Vec2 v;
        float w;
        bool moving;
    };
    // Box2D keeps radians: 5 degrees per second reads back a hair under 5, so the turning
    // cases sit just above the threshold.
    for (Case c : {Case{{0.09f, 0}, 4.9f, false}, Case{{0.1f, 0}, 0, true}, Case{{0, -0.1f}, 0, true},
                   Case{{0, 0}, 5.01f, true}, Case{{0, 0}, -5.01f, true}, Case{{0.05f, 0.05f}, 0, false}}) {
        body->setVelocity(c.v);
        body->setAngularVelocity(c.w);
        EXPECT_EQ(FailDetector::isMoving(*body), c.moving) << c.v.x << "," << c.v.y << " " << c.w;
    }
}

TEST_F(FailDetectorTest, GeneralTestWaitsForEveryTappableThenForTheManToRest) {
    auto* d = addDetector<FailDetector>();
    d->clickableCount = 2;
    pose({0, 0.6f}, {0, 0});
    EXPECT_FALSE(d->isFail());
    d->onItemClick(nullptr);
    EXPECT_FALSE(d->isFail());  // one of two removed: never lost
    d->onItemClick(nullptr);
    EXPECT_TRUE(d->isFail());
    pose({0, 0.6f}, {0, 0}, {0.5f, 0});
    EXPECT_FALSE(d->isFail());  // he still moves

    // A body that matters keeps the level alive while it moves on screen only.
    Rigidbody2D* body = addBody({20, 0});
    d->rigid.emplace_back(body);
    pose({0, 0.6f}, {0, 0});
    body->setVelocity({5, 0});
    EXPECT_TRUE(d->isFail());
    body->setPosition({2, 0});
    body->setVelocity({5, 0});
    EXPECT_FALSE(d->isFail());
}

TEST_F(FailDetectorTest, ManOffScreenIsLostAtOnceUnlessTheLevelSaysOtherwise) {
    auto* d = addDetector<FailDetector>();
    d->clickableCount = 0;
    pose({0, 12}, {0, 11.4f}, {0, 3});
    EXPECT_TRUE(d->isFail());
    d->checkManInScreen = false;
    EXPECT_FALSE(d->isFail());
    pose({0, 12}, {0, 11.4f});
    EXPECT_TRUE(d->isFail());
}

// head, link, moving, then the verdict of each variant that the pose is meant for.
struct VariantCase {
    const char* what;
    Vec2 head, link;
    bool moving;
    bool lost;
};

template <class T>
void expectVariant(FailDetectorTest& t, T* d, std::initializer_list<VariantCase> cases,
                   const std::function<void(Vec2, Vec2, Vec2)>& pose) {
    for (const VariantCase& c : cases) {
        pose(c.head, c.link, c.moving ? Vec2{0.5f, 0} : Vec2{});
        EXPECT_EQ(d->isFail(), c.lost) << c.what;
    }
}

TEST_F(FailDetectorTest, HeightVariantsNeedTheManLowAndAtRest) {
    auto poseFn = [this](Vec2 h, Vec2 l, Vec2 v) { pose(h, l, v); };
    expectVariant(*this, addDetector<FailDetector_fall_3>(),
                  {{"fall_3 low, resting", {0, -6}, {0, -6.6f}, false, true},
                   {"fall_3 low, moving", {0, -6}, {0, -6.6f}, true, false},
                   {"fall_3 above", {0, -5.8f}, {0, -6.4f}, false, false}},
                  poseFn);
    expectVariant(*this, addDetector<FailDetector_fall_4>(),
                  {{"fall_4 resting", {0, 3}, {0, 2.4f}, false, true}, {"fall_4 moving", {0, 3}, {0, 2.4f}, true, false}},
                  poseFn);
    expectVariant(*this, addDetector<FailDetector_fall_6>(),
                  {{"fall_6 low", {0, -7.5f}, {0, -8.1f}, false, true}, {"fall_6 above", {0, -7.3f}, {0, -7.9f}, false, false}},
                  poseFn);
    expectVariant(*this, addDetector<FailDetector_fall_10>(),
                  {{"fall_10 low", {0, -3.5f}, {0, -4.1f}, false, true}, {"fall_10 above", {0, -3.3f}, {0, -3.9f}, false, false}},
                  poseFn);
    expectVariant(*this, addDetector<FailDetector_seesaw_7>(),
                  {{"seesaw_7 low", {0, -3.5f}, {0, -4.1f}, false, true},
                   {"seesaw_7 low, moving", {0, -3.5f}, {0, -4.1f}, true, false}},
                  poseFn);
}

TEST_F(FailDetectorTest, AreaVariants) {
    auto poseFn = [this](Vec2 h, Vec2 l, Vec2 v) { pose(h, l, v); };
    auto* fan = addDetector<FailDetector_fan_7>();
    fan->minY = -7;
    fan->rightTop = {3, 2};
    expectVariant(*this, fan,
                  {{"fan_7 blown out, moving", {4, 3.6f}, {4, 3}, true, true},
                   {"fan_7 right but low", {4, 1.6f}, {4, 1}, true, false},
                   {"fan_7 fallen", {0, -6.9f}, {0, -7.5f}, true, true}},
                  poseFn);

    auto* catapult = addDetector<FailDetector_catapult_3>();
    catapult->center1 = {0, 0};
    catapult->radio1 = 2;
    catapult->center2 = {4, 0};
    catapult->radio2 = 1;
    catapult->minY = -7;
    expectVariant(*this, catapult,
                  {{"catapult_3 fallen", {0, -8}, {0, -8.6f}, true, true},
                   {"catapult_3 in the first circle", {0, 1}, {0, 0.4f}, false, false},
                   {"catapult_3 in the second circle", {4, 0.5f}, {4, -0.1f}, false, false},
                   {"catapult_3 outside both, resting", {2.5f, 5}, {2.5f, 4.4f}, false, true},
                   {"catapult_3 outside both, moving", {2.5f, 5}, {2.5f, 4.4f}, true, false}},
                  poseFn);

    auto* seesaw = addDetector<FailDetector_seesaw_9>();
    seesaw->clickableCount = 0;
    seesaw->center = {0, 0};
    seesaw->radio = 3;
    expectVariant(*this, seesaw,
                  {{"seesaw_9 resting far", {0, -5}, {0, -5.6f}, false, true},
                   {"seesaw_9 resting near", {0, 1}, {0, 0.4f}, false, false},
                   {"seesaw_9 moving far", {0, -5}, {0, -5.6f}, true, false}},
                  poseFn);

    auto* slider = addDetector<FailDetector_sliderA8>();
    GameObject* ball = GameObject::create("ball");
    slider->ball = ball->ref();
    pose({0, 0.6f}, {0, 0});
    ball->transform().setPosition({0, -11});
    EXPECT_TRUE(slider->isFail());
    ball->transform().setPosition({0, -9});
    EXPECT_FALSE(slider->isFail());
}

TEST_F(FailDetectorTest, ShowerTwoWatchesItsBoxesAgainstTheTrigger) {
    auto* d = addDetector<FailDetector_shower_2>();
    GameObject* trigger = GameObject::create("trigger");
    trigger->transform().setPosition({0, 0});
    Rigidbody2D* box1 = addBody({-2, -3});
    Rigidbody2D* box2 = addBody({2, -3});
    d->box1 = Ref<Rigidbody2D>(box1);
    d->box2 = Ref<Rigidbody2D>(box2);
    d->clickableCount = 1;
    EXPECT_FALSE(d->isFail());  // something left to tap
    d->clickableCount = 0;
    EXPECT_FALSE(d->isFail());  // no trigger: not lost
    d->trigger = trigger->ref();
    EXPECT_TRUE(d->isFail());   // both at rest more than 2 below it
    box2->setVelocity({0, -0.2f});
    EXPECT_FALSE(d->isFail());  // one still falls
    box2->setVelocity({0, 0});
    box2->setPosition({2, -1.5f});
    EXPECT_FALSE(d->isFail());  // one not far enough below
    box1->setPosition({-2, 12});
    d->trigger = Ref<GameObject>();
    EXPECT_TRUE(d->isFail());   // a box off screen is lost, trigger or not
}

TEST_F(FailDetectorTest, CatapultFiveWaitsSixSecondsAfterItsTriggerForTheBalloon) {
    GameObject* trigger = GameObject::create("trigger", &find("sprites")->transform());
    trigger->setTag("clickable");
    trigger->transform().setPosition({3.5f, -3});
    trigger->addComponent<BoxCollider2D>();
    GameObject* balloon = GameObject::create("balloon");
    balloon->transform().setPosition({0, -5});
    auto* d = addDetector<FailDetector_catapult_5>();
    d->trigger = trigger->ref();
    d->balloon = balloon->ref();
    d->minY = -3;
    d->clickableCount = 5;
    tapWorld({3.5f, -3});
    EXPECT_EQ(d->clickableCount, 4);  // the base handler still counts it
    run(5.9f);
    EXPECT_FALSE(d->isFail());
    run(0.2f);
    EXPECT_TRUE(d->isFail());
}

// In a level the detector sleeps until the first removal switches it on; a trigger tapped first
// must still start the six-second watch.
TEST_F(FailDetectorTest, CatapultFiveWatchesATriggerThatSwitchedItOn) {
    GameObject* trigger = GameObject::create("trigger", &find("sprites")->transform());
    trigger->setTag("clickable");
    trigger->transform().setPosition({3.5f, -3});
    trigger->addComponent<BoxCollider2D>();
    GameObject* balloon = GameObject::create("balloon");
    balloon->transform().setPosition({0, -5});
    GameObject* obj = GameObject::create(std::string("test detector"));
    obj->setActive(false);
    auto* d = obj->addComponent<FailDetector_catapult_5>();
    d->trigger = trigger->ref();
    d->balloon = balloon->ref();
    d->minY = -3;
    d->clickableCount = 5;
    GameObject::create(std::string("switch"))->addComponent<FailDetectorSwitch>()->detector = Ref<FailDetector>(d);
    frames(1);
    tapWorld({3.5f, -3});
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(d->clickableCount, 4);  // counted once, by the hand-over
    run(5.9f);
    EXPECT_FALSE(d->isFail());
    run(0.2f);
    EXPECT_TRUE(d->isFail());
}

TEST_F(FailDetectorTest, LossIsConfirmedAfterAFifthOfASecondUnlessItRecovers) {
    auto* controller = findObject<GameController>();
    auto* d = addDetector<ScriptedDetector>();
    d->lost = true;
    frames(6);  // 0.1 s
    d->lost = false;
    run(0.5f);
    EXPECT_FALSE(controller->failTry->activeSelf());
    EXPECT_FALSE(d->confirming());  // watching again

    d->lost = true;
    run(0.25f);
    EXPECT_TRUE(controller->failTry->activeSelf());
    EXPECT_EQ(findObject<ScriptedDetector>(), nullptr);  // the detector's object is gone
}

TEST_F(FailDetectorTest, ARemovalHoldsTheVerdictBackForTheSettlingTime) {
    auto* d = addDetector<ScriptedDetector>();
    d->settleSeconds = 1.5f;
    d->lost = true;  // lost before any removal: nothing to wait for
    frames(6);       // 0.1 s: inside the fifth of a second its confirmation takes
    EXPECT_TRUE(d->confirming());
    d->lost = false;  // recovers, so it neither ends the try nor goes away with its object

    auto* waiting = addDetector<ScriptedDetector>();
    waiting->settleSeconds = 1.5f;
    waiting->onItemClick(nullptr);
    waiting->lost = true;
    run(1.3f);
    EXPECT_FALSE(waiting->confirming()) << "what the tap set off is still acting";
    run(0.3f);
    EXPECT_TRUE(waiting->confirming());
    EXPECT_EQ(waiting->clickableCount, -1);
}

// Water let through by the last removal takes a moment to fall onto his head: a level can ask
// the detector to wait that long after each removal before it looks.
TEST_F(FailDetectorTest, ARemovalKeepsThePositionAliveForTheWaitItAsksFor) {
    auto* controller = findObject<GameController>();
    auto* d = addDetector<ScriptedDetector>();
    d->lost = true;
    d->settleSeconds = 0.5f;
    d->onItemClick(nullptr);
    run(0.4f);
    EXPECT_FALSE(d->confirming());
    d->onItemClick(nullptr);  // a second removal waits again
    run(0.4f);
    EXPECT_FALSE(d->confirming());
    EXPECT_FALSE(controller->failTry->activeSelf());
    run(0.35f);
    EXPECT_TRUE(controller->failTry->activeSelf());
}

TEST_F(FailDetectorTest, AWinDuringTheConfirmationShowsNoCountdown) {
    auto* controller = findObject<GameController>();
    auto* d = addDetector<ScriptedDetector>();
    d->lost = true;
    frames(3);
    controller->onLevelComplete();
    run(0.4f);
    EXPECT_FALSE(controller->failTry->activeSelf());
}

// Level 3: the left shelf's crate slides into the narrow pool, which the man can no longer reach.
class RetryTest : public PlayTest {};

TEST_F(RetryTest, LostPositionCountsDownAndRestartsTheLevelEverySecondRestartWithAnAd) {
    loadLevel(2);
    // The ads adapter lives on a kept object made by the start-up scenes; make it here.
    ASSERT_NE(Templates::instantiate("Services/AdsControl", {0, 0}, 0), nullptr);
    auto interstitialUp = [] {
        auto up = AdNetwork::instance()->fullScreenShowing();
        return up && *up == AdKind::Interstitial;
    };
    frames(2);
    auto* controller = findObject<GameController>();
    tap("sprites/shelfL");
    for (int i = 0; i < 600 && !controller->failTry->activeSelf(); ++i) frame();
    ASSERT_TRUE(controller->failTry->activeSelf());
    Text* label = find("GameController/hud/failTry/label")->getComponent<Text>();
    EXPECT_EQ(label->text, "Try again in 3");
    run(1.0f);
    EXPECT_EQ(label->text, "Try again in 2");
    run(1.0f);
    EXPECT_EQ(label->text, "Try again in 1");
    run(1.0f);
    auto logged = statuses();
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[logged.size() - 2], "level_0_2:reset");
    EXPECT_EQ(logged.back(), "level_0_2:play");  // the same level is started again
    EXPECT_EQ(PreferenceStore::instance().getInt("onResetCount"), 1);
    EXPECT_FALSE(interstitialUp());  // the first restart shows none

    // The level loads again under the cover: a new controller and a man waiting for a tap.
    for (int i = 0; i < 300 && findObject<GameController>() == controller; ++i) frame();
    auto* again = findObject<GameController>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, controller);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Section_1_3");
    EXPECT_EQ(findObject<Man>()->state(), Man::State::Waiting);
    EXPECT_FALSE(again->failTry->activeSelf());

    again->onReset();  // the second restart: an interstitial, and the count starts again
    EXPECT_EQ(PreferenceStore::instance().getInt("onResetCount"), 0);
    frames(2);
    EXPECT_TRUE(interstitialUp());
}

}  // namespace
}  // namespace douse::test
