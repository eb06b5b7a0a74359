#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/ClickAndMove.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/play/ClickDismiss.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/play/TimeDismissAppear.h"
#include "game/play/UselessClickHint.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class ClickTest : public PlayTest {
protected:
    // A box collider at a world point under "sprites".
    GameObject* addBox(const std::string& name, Vec2 at, const std::string& tag) {
        GameObject* obj = GameObject::create(name, &find("sprites")->transform());
        obj->transform().setPosition(at);
        obj->setTag(tag);
        obj->addComponent<BoxCollider2D>()->setSize({1, 1});
        return obj;
    }
    ClickDismiss* clicks() { return findObject<ClickDismiss>(); }
    Man* man() { return findObject<Man>(); }
    int dismissed = 0;
    void countDismissals() {
        clicks()->onDismiss.add(Handler<void(GameObject*)>::callable([this](GameObject*) { ++dismissed; }));
    }
};

TEST_F(ClickTest, OneTouchOnOverlappingTappablesRemovesExactlyOneAndLightsTheFuse) {
    loadLevel(0);
    frames(2);
    GameObject* a = addBox("a", {3.5f, -3.0f}, "clickable");
    GameObject* b = addBox("b", {3.7f, -3.0f}, "clickable");
    frames(1);
    countDismissals();
    tapWorld({3.6f, -3.0f});
    EXPECT_NE(a->activeSelf(), b->activeSelf());
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(man()->state(), Man::State::Burning);
    EXPECT_EQ(clicks()->uselessClickCount, 0);
    frames(1);
    tapWorld({3.6f, -3.0f});  // the second touch takes the other one
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(dismissed, 2);
}

// A mouse click whose press and release reach the game in the same frame, as quick clicks in
// the window do, takes a piece away like any tap.
TEST_F(ClickTest, AQuickClickInsideOneFrameRemovesTappableAndMovablePieces) {
    loadLevel(0);
    frames(2);
    GameObject* tappable = addBox("tappable", {3.5f, -3.0f}, "clickable");
    GameObject* movable = addBox("movable", {-3.5f, -3.0f}, "clickable_movable");
    frames(1);
    for (GameObject* piece : {tappable, movable}) {
        SCOPED_TRACE(piece->name());
        const Vec2 at = screenOf(piece->transform().position());
        Input::beginFrame();
        Input::pointerDown(at);
        Input::pointerUp(at);
        engine->frame(kFrame);
        frames(1);
        EXPECT_FALSE(piece->activeSelf());
    }
    EXPECT_EQ(man()->state(), Man::State::Burning) << "the tappable piece lit the fuse";
}

TEST_F(ClickTest, UselessTapsBringOutTheBannerOverTheHudOnceAndItSlidesBack) {
    loadLevel(0);
    frames(2);
    GameObject* banner = find("GameController/bannerLayer/uselessClickHint");
    ASSERT_NE(banner, nullptr);
    // Drawn over the level's interface, with its text.
    EXPECT_GT(banner->getComponentInParent<Canvas>()->sortingOrder, find("GameController/hud")->getComponent<Canvas>()->sortingOrder);
    EXPECT_EQ(find("GameController/bannerLayer/uselessClickHint/text")->getComponent<Text>()->text,
              "Tap the pieces with this mark");
    auto y = [&] { return banner->getComponent<RectTransform>()->anchoredPosition().y; };
    const float home = y();
    const float out = home - 220;  // 2.2 world units at 100 canvas units each

    tapWorld({3.0f, 2.0f});  // empty space counts nothing
    EXPECT_EQ(clicks()->uselessClickCount, 0);
    for (int i = 0; i < 2; ++i) {
        tap("sprites/pedestal");
        frames(5);
    }
    EXPECT_EQ(clicks()->uselessClickCount, 2);
    EXPECT_FALSE(banner->getComponent<UselessClickHint>()->showed);
    tap("sprites/pedestal");
    EXPECT_TRUE(banner->getComponent<UselessClickHint>()->showed);
    run(0.6f);
    EXPECT_NEAR(y(), out, 1e-3f);
    tap("sprites/pedestal");  // a fourth while it is out does not move it again
    run(0.6f);
    EXPECT_NEAR(y(), out, 1e-3f);
    run(1.5f);  // two seconds from the slide's start, then half a second back up
    EXPECT_NEAR(y(), home, 1e-3f);
    EXPECT_FALSE(banner->getComponent<UselessClickHint>()->showed);
    run(1.0f);
    EXPECT_EQ(clicks()->uselessClickCount, 0);  // each counted tap is forgotten two seconds later
    EXPECT_EQ(man()->state(), Man::State::Waiting);
}

TEST_F(ClickTest, ATappedPiecePopsWhileItsColliderIsGoneAtOnce) {
    loadLevel(0);
    frames(2);
    GameObject* plank = find("sprites/plank");
    tap("sprites/plank");
    EXPECT_FALSE(plank->activeSelf()) << "the piece leaves the physics in the frame of the tap";
    GameObject* pop = find("plank (pop)");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->getComponentsInChildren<SpriteRenderer>().empty()) << "it looks like the piece";
    EXPECT_TRUE(pop->getComponentsInChildren<Collider2D>(true).empty());
    EXPECT_TRUE(pop->getComponentsInChildren<Rigidbody2D>(true).empty());
    frames(5);
    ASSERT_NE(find("plank (pop)"), nullptr);
    EXPECT_GT(pop->transform().localScale().x, 1.0f) << "it swells";
    EXPECT_LT(pop->getComponent<SpriteRenderer>()->color.a, 1.0f) << "and fades";
    run(0.3f);
    EXPECT_EQ(find("plank (pop)"), nullptr);
}

TEST_F(ClickTest, TappableOverAnotherColliderMayAlsoCountAUselessTap) {
    loadLevel(0);
    frames(2);
    addBox("under", {3.5f, -3.0f}, "Untagged");
    GameObject* top = addBox("top", {3.5f, -3.0f}, "clickable");
    frames(1);
    tapWorld({3.5f, -3.0f});
    EXPECT_FALSE(top->activeSelf());
    EXPECT_EQ(clicks()->uselessClickCount, 1);  // "under" came first in the engine's order
}

TEST_F(ClickTest, WhileAHintPlaysTheWrongTappableIsRefused) {
    loadLevel(0);
    frames(2);
    findObject<HintHelpter>()->isInHint = true;  // no step shown: every tap is refused
    tap("sprites/plank");
    EXPECT_NE(find("sprites/plank"), nullptr);
    EXPECT_EQ(man()->state(), Man::State::Waiting);
}

TEST_F(ClickTest, ObjectThatComesBackLightsTheFuseButIsNotReportedAsRemoved) {
    loadLevel(0);
    frames(2);
    GameObject* plank = find("sprites/plank");
    plank->addComponent<TimeDismissAppear>()->disAppearTime = 1.0f;
    countDismissals();
    tap("sprites/plank");
    EXPECT_FALSE(plank->activeSelf());
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(man()->state(), Man::State::Burning);
    EXPECT_FALSE(find("FailDetector"));  // the detector waits for a real removal
    run(1.1f);
    EXPECT_TRUE(plank->activeSelf());
}

struct LineCase {
    Vec2 point, expected;
};

TEST(Point2LinePointTest, FootOnTheSegmentOrTheNearerEnd) {
    const Vec2 p1{-4, -2.5f}, p2{4, -2.5f};
    const LineCase cases[] = {
        {{0, 1}, {0, -2.5f}},        {{3.9f, -9}, {3.9f, -2.5f}}, {{8, 0}, {4, -2.5f}},
        {{-6, -2}, {-4, -2.5f}},     {{4.04f, 0}, {4.04f, -2.5f}},  // 0.04 past the end: within the 0.1 tolerance on a + b
        {{-4.2f, 3}, {-4, -2.5f}},
    };
    for (const LineCase& c : cases) {
        Vec2 got = ClickAndMove::Point2LinePoint(c.point, p1, p2);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.point.x << "," << c.point.y;
    }
    Vec2 slanted = ClickAndMove::Point2LinePoint({0, 2}, {0, 0}, {2, 2});
    EXPECT_NEAR(slanted.x, 1.0f, 1e-5f);
    EXPECT_NEAR(slanted.y, 1.0f, 1e-5f);
}

// Level 7: a movable block on a track from (-4, -2.5) to (4, -2.5).
class DragTest : public PlayTest {
protected:
    void press(Vec2 world) {
        Input::beginFrame();
        Input::pointerDown(screenOf(world));
        engine->frame(kFrame);
    }
    void moveTo(Vec2 world) {
        Input::beginFrame();
        Input::pointerMove(screenOf(world));
        engine->frame(kFrame);
    }
    void releaseAt(Vec2 world) {
        Input::beginFrame();
        Input::pointerUp(screenOf(world));
        engine->frame(kFrame);
    }
    GameObject* block() { return GameObject::find("sprites/block"); }
    // A part of the level's guide by name, shown or not.
    GameObject* guide(const std::string& name) {
        GameObject* found = nullptr;
        if (GameObject* root = GameObject::find("guide"))
            root->walk([&](GameObject& go) {
                if (go.name() == name) found = &go;
                return !found;
            });
        return found;
    }
};

TEST_F(DragTest, BlockFollowsTheTrackAndStopsAtItsEnds) {
    loadLevel(6);
    frames(2);
    GameObject* b = block();
    ASSERT_NE(b, nullptr);
    // The level's track runs upright at x 2.11 from y -6.6 to -3.
    press(b->transform().position());
    moveTo({3, 2});
    EXPECT_NEAR(b->transform().position().x, 2.11f, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, -3.0f, 1e-4f);
    moveTo({1, -9});
    EXPECT_NEAR(b->transform().position().y, -6.6f, 1e-4f);
    moveTo({5, -4.5f});
    EXPECT_NEAR(b->transform().position().x, 2.11f, 1e-4f);
    EXPECT_NEAR(b->transform().position().y, -4.5f, 1e-4f);
    releaseAt({5, -4.5f});
    EXPECT_TRUE(b->activeSelf());  // dragged: it stays where it was let go
    frames(2);
    EXPECT_NEAR(b->transform().position().y, -4.5f, 1e-4f);
    EXPECT_EQ(findObject<Man>()->state(), Man::State::Waiting);  // dragging lights no fuse
}

TEST_F(DragTest, ShortPressRemovesTheBlockWithoutLightingTheFuse) {
    loadLevel(6);
    frames(2);
    GameObject* b = block();
    Vec2 at = b->transform().position();
    press(at);
    moveTo({at.x + 0.4f, at.y});  // 0.4: still a tap
    releaseAt({at.x + 0.4f, at.y});
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(findObject<Man>()->state(), Man::State::Waiting);
    EXPECT_EQ(findObject<ClickDismiss>()->uselessClickCount, 1);  // to the tap handler it was useless
    // Without its block the level cannot be won: the retry countdown says so at once, though no
    // tap has lit the fuse, and the drag guide no longer points at the empty track.
    run(0.5f);
    EXPECT_TRUE(findObject<GameController>()->failTry->activeSelf());
    ASSERT_TRUE(guide("dragGuide") && guide("tapGuide"));
    EXPECT_FALSE(guide("dragGuide")->activeSelf());
    EXPECT_FALSE(guide("tapGuide")->activeSelf());
}

// The lesson: the hand slides from the block up its track while the block waits; a drag that
// leaves the block short of the gap keeps the lesson going; once the block is there and let
// go, the hand moves on to the stopper.
TEST_F(DragTest, TheGuideShowsTheDragThenTheTap) {
    loadLevel(6);
    frames(2);
    GameObject* b = block();
    GameObject* hand = guide("hand");  // the drag guide's comes first
    GameObject* dragGuide = guide("dragGuide");
    GameObject* tapGuide = guide("tapGuide");
    ASSERT_TRUE(hand && dragGuide && tapGuide);
    auto handWorld = [&] {
        return Camera::main()->screenToWorldPoint(hand->getComponent<RectTransform>()->screenCenter());
    };
    float startY = handWorld().y;
    run(1.0f);  // halfway through the slide
    EXPECT_GT(handWorld().y, startY + 1.0f);

    press(b->transform().position());
    frames(1);
    EXPECT_FALSE(hand->activeSelf());  // out of the way while the player drags
    moveTo({2.11f, -4.0f});
    releaseAt({2.11f, -4.0f});
    frames(2);
    EXPECT_TRUE(dragGuide->activeSelf());
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(tapGuide->activeSelf());

    press(b->transform().position());
    moveTo({2.11f, -1.0f});
    releaseAt({2.11f, -1.0f});
    frames(2);
    EXPECT_FALSE(dragGuide->activeSelf());
    ASSERT_TRUE(tapGuide->activeSelf());
    GameObject* tapHand = find("guide/tapGuide/anchor/hand");
    ASSERT_NE(tapHand, nullptr);
    Vec2 pointsAt = Camera::main()->screenToWorldPoint(tapHand->getComponent<RectTransform>()->screenCenter());
    Vec2 stopper = find("sprites/stopper")->transform().position();
    EXPECT_LT(Vec2::distance(pointsAt, stopper), 1.0f);
    EXPECT_EQ(findObject<GameController>()->failTry->activeSelf(), false);
}

}  // namespace
}  // namespace douse::test
