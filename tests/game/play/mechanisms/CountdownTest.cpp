#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "game/play/ClickDismiss.h"
#include "game/play/TimeDismissAppear.h"
#include "game/play/mechanisms/AppearOnTime.h"
#include "game/play/mechanisms/CountdownMark.h"
#include "game/play/mechanisms/DestroyOnTime.h"
#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

class CountdownTest : public MechanismTest {
protected:
    static SpriteRenderer* picture(GameObject* go, Vec2 size = {1, 1}) {
        auto* s = go->addComponent<SpriteRenderer>();
        s->drawMode = SpriteDrawMode::Sliced;
        s->size = size;
        return s;
    }
    // A mark as the templates build one: a bar 0.6 wide and a hand, on `parent` when given.
    CountdownMark* mark(GameObject* parent) {
        GameObject* go = parent ? GameObject::create("countdown", &parent->transform()) : marker("countdown", {0, 0});
        auto* c = go->addComponent<CountdownMark>();
        GameObject* bar = GameObject::create("fill", &go->transform());
        c->bar = Ref<SpriteRenderer>(picture(bar, {0.6f, 0.2f}));
        c->hand = GameObject::create("hand", &go->transform())->ref();
        return c;
    }
    static bool blinkedOff(SpriteRenderer* s) { return s->color.a < 0.5f; }
    // Which of the frames in `seconds` found the sprite blinked off.
    std::vector<bool> watchBlink(SpriteRenderer* s, float seconds) {
        std::vector<bool> seen;
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            frame();
            seen.push_back(blinkedOff(s));
        }
        return seen;
    }
};

TEST_F(CountdownTest, MarkOnASelfDestroyingPieceDrainsWithItsTimerAndBlinksThePieceOnlyAtTheEnd) {
    GameObject* plank = marker("plank", {1, 1});
    SpriteRenderer* wood = picture(plank);
    plank->addComponent<DestroyOnTime>()->time = 3.0f;
    CountdownMark* c = mark(plank);  // no time of its own: the plank's
    Ref<GameObject> kept = plank->ref();
    run(1.5f);
    EXPECT_NEAR(c->time, 3.0f, 1e-6f);
    EXPECT_NEAR(c->bar->size.x, 0.3f, 0.02f);
    EXPECT_NEAR(c->hand->transform().localRotation(), -180.0f, 4.0f);  // clockwise, half way round
    EXPECT_FALSE(blinkedOff(wood));

    std::vector<bool> last = watchBlink(wood, 1.45f);  // into the final second
    int offFrames = static_cast<int>(std::count(last.begin(), last.end(), true));
    EXPECT_FALSE(std::any_of(last.begin(), last.begin() + 20, [](bool b) { return b; })) << "blinked before the last second";
    EXPECT_GT(offFrames, 20);
    EXPECT_LT(offFrames, 45);  // on and off, not just off
    run(0.2f);
    EXPECT_FALSE(kept);
}

// Without `flash` a mark blinks what its count is about, never the container it sits in: an
// outline that brings pieces in, placed among the level's pieces, blinks alone; so does a mark
// with a time of its own on a piece that stays. A `flash` of the level's own keeps its choice.
TEST_F(CountdownTest, ByDefaultOnlyTheTimedPieceOrTheMarkItselfBlinks) {
    struct Case {
        const char* what;
        bool appears;      // the mark brings a piece in (AppearOnTime on the mark)
        bool flashPiece;   // the level names the neighbour piece in `flash`
        bool markBlinks, neighbourBlinks;
    };
    for (const Case& c : {Case{"an outline among the pieces", true, false, true, false},
                          Case{"a mark with its own time", false, false, true, false},
                          Case{"a flash set by the level", false, true, false, true}}) {
        GameObject* sprites = marker("sprites", {0, 0});
        GameObject* neighbour = GameObject::create("post", &sprites->transform());
        SpriteRenderer* post = picture(neighbour);
        CountdownMark* m = mark(sprites);
        SpriteRenderer* own = picture(m->gameObject(), {0.5f, 0.5f});
        if (c.appears) {
            GameObject* hidden = GameObject::create("piece", &sprites->transform());
            hidden->setActive(false);
            auto* appear = m->gameObject()->addComponent<AppearOnTime>();
            appear->time = 2.0f;
            appear->targets = {hidden->ref()};
        } else {
            m->time = 2.0f;
        }
        if (c.flashPiece) m->flash = {neighbour->ref()};
        bool markOff = false, neighbourOff = false;
        for (int i = 0; i < 115; ++i) {  // to just before the end
            frame();
            markOff = markOff || blinkedOff(own);
            neighbourOff = neighbourOff || blinkedOff(post);
        }
        EXPECT_EQ(markOff, c.markBlinks) << c.what;
        EXPECT_EQ(neighbourOff, c.neighbourBlinks) << c.what;
        GameObject::destroy(sprites);
        frame();
    }
}

TEST_F(CountdownTest, PauseHoldsTheCount) {
    CountdownMark* c = mark(nullptr);
    c->time = 2.0f;
    run(0.5f);
    Time::setTimeScale(0);
    run(1.0f);
    EXPECT_NEAR(c->timeLeft(), 1.5f, 0.02f);
    Time::setTimeScale(1);
}

TEST_F(CountdownTest, TappedBlockLeavesAGhostThatCountsDownToItsReturnAndGoesWhenItIsBack) {
    GameObject* cam = marker("Main Camera", {0, 0});
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    auto* clicks = marker("GameController", {0, 0})->addComponent<ClickDismiss>();
    GameObject* block = box("block", {1, 2}, {1.5f, 1});
    block->setTag("clickable");
    block->transform().setRotation(30);
    picture(block, {1.5f, 1})->flipX = true;
    auto* vanish = block->addComponent<TimeDismissAppear>();
    vanish->disAppearTime = 1.5f;
    vanish->mark = "Play/Mechanisms/ReturnMark";
    frames(2);

    clicks->touchAt(Camera::main()->worldToScreenPoint({1, 2}));
    GameObject* ghost = GameObject::find("returnMark");
    ASSERT_NE(ghost, nullptr);
    EXPECT_NEAR(ghost->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ghost->transform().rotation(), 30.0f, 1e-3f);
    auto* look = ghost->getComponent<SpriteRenderer>();
    EXPECT_NEAR(look->size.x, 1.5f, 1e-5f);
    EXPECT_TRUE(look->flipX);
    auto* countdown = ghost->getComponent<CountdownMark>();
    EXPECT_NEAR(countdown->time, 1.5f, 1e-6f);
    EXPECT_EQ(ghost->getComponent<Collider2D>(), nullptr) << "a ghost must never touch the level";

    Ref<GameObject> kept = ghost->ref();
    while (!block->activeSelf() && now() < 10) frame();
    frames(2);
    EXPECT_FALSE(kept) << "the ghost outlived the block's return";
}

TEST_F(CountdownTest, AppearingPieceComesAtItsTimeWhereItsOutlineStood) {
    GameObject* plank = box("plank", {-2, 3}, {2, 0.5f});
    picture(plank, {2, 0.5f});
    plank->setActive(false);
    GameObject* outline = marker("outline", {5, 5});
    picture(outline, {0.1f, 0.1f});
    auto* appear = outline->addComponent<AppearOnTime>();
    appear->time = 1.0f;
    appear->targets = {plank->ref()};
    auto* c = outline->addComponent<CountdownMark>();
    Ref<GameObject> kept = outline->ref();
    run(0.5f);
    EXPECT_NEAR(outline->transform().position().x, -2.0f, 1e-4f);  // drawn as and where the plank will be
    EXPECT_NEAR(outline->getComponent<SpriteRenderer>()->size.x, 2.0f, 1e-5f);
    EXPECT_NEAR(c->time, 1.0f, 1e-6f);
    EXPECT_FALSE(plank->activeSelf());
    run(0.55f);
    EXPECT_TRUE(plank->activeSelf());
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace douse::test
