/*
 * Drives timed and per-frame components through simulated frames and checks what has appeared,
 * vanished or moved by a given moment. A test builds its objects in code, steps the engine with
 * frame(), frames() or run(), then compares positions, sizes or elapsed time against expected
 * values. Tolerances are counted in frames of 1/60 s, because a wait can end only on a frame
 * boundary. Objects that may be destroyed along the way are watched through a Ref, which turns
 * false once its object is gone.
 */
#include <map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/ClickDismiss.h"
#include "game/play/TimeDismissAppear.h"
#include "game/play/mechanisms/DestroyOnTime.h"
#include "game/play/mechanisms/Follow.h"
#include "game/play/mechanisms/Rocking.h"
#include "game/play/mechanisms/TileContent.h"
#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

class TimedTest : public MechanismTest {};

TEST_F(TimedTest, RockSpawnerDropsThreeRocksAPartPausesAndRepeatsEachRockLastingThreeSeconds) {
    GameObject* spawner = marker("spawner", {1, 2});
    spawner->addComponent<Rocking>()->rock = "Play/Mechanisms/Rock";  // defaults: 3 a wave, 1 s apart
    const float t0 = now() + 1.0f / 60.0f;  // it starts in the first frame
    // Times are in seconds since t0, and -1 means it has not happened yet.
    struct Life {
        float born = -1, gone = -1;
        Ref<GameObject> rock;
    };
    std::vector<Life> rocks;
    for (int i = 0; i < 60 * 7; ++i) {
        frame();
        GameObject::forEachLoadedRoot([&](GameObject& root) {
            if (root.name() != "rock") return true;
            // The rocks share one name, so a known rock is recognised by identity; otherwise it
            // would be recorded again in the next frame.
            for (auto& l : rocks)
                if (l.rock.get() == &root) return true;
            rocks.push_back({now() - t0, -1, root.ref()});
            EXPECT_EQ(root.transform().rotation(), 0.0f);
            return true;
        });
        for (auto& l : rocks)
            if (l.gone < 0 && !l.rock) l.gone = now() - t0;
    }
    // Rocks in a wave are 0.3 s apart, and the next wave waits a further 1 s: 0.6 + 0.3 + 1 = 1.9.
    // The last entry, 6.3, may slip by 12 frames to 6.5 and still falls within the 7 s simulated.
    const std::vector<float> born = {0, 0.3f, 0.6f, 1.9f, 2.2f, 2.5f, 3.8f, 4.1f, 4.4f, 5.7f, 6.0f, 6.3f};
    // Must stop the test on failure, since the loop below indexes rocks by the size of born.
    ASSERT_GE(rocks.size(), born.size());
    for (size_t i = 0; i < born.size(); ++i) {
        // One frame a wait: the routine resumes in the first frame at least the wait later.
        EXPECT_NEAR(rocks[i].born, born[i], (i + 1) / 60.0f + 1e-3f) << "rock " << i;
        if (rocks[i].gone >= 0) EXPECT_NEAR(rocks[i].gone - rocks[i].born, 3.0f, 2 / 60.0f) << "rock " << i;
    }
    // Rock 3 is born near 1.9 and due to go near 4.9, so this also proves that the lifetime check
    // above ran, as it skips rocks still alive.
    EXPECT_GE(rocks[3].gone, 0.0f);  // the first waves are gone again
}

TEST_F(TimedTest, RocksOutliveTheirSpawnerAndStillGo) {
    GameObject* spawner = marker("spawner", {1, 2});
    spawner->addComponent<Rocking>()->rock = "Play/Mechanisms/Rock";
    frames(2);
    GameObject* rock = GameObject::find("rock");
    ASSERT_NE(rock, nullptr);
    Ref<GameObject> kept = rock->ref();
    GameObject::destroy(spawner);
    // Just over the 3 s lifetime, so the rock has to time out with no spawner left to remove it.
    run(3.1f);
    EXPECT_FALSE(kept);
}

TEST_F(TimedTest, SpawnerWithoutATemplateWarnsAndSpawnsNothing) {
    // Capturing starts before the component exists, so a warning from its first frame is not
    // missed.
    LogCapture log;
    marker("spawner", {0, 0})->addComponent<Rocking>();
    run(1.0f);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Rocking"));
    EXPECT_EQ(GameObject::find("rock"), nullptr);
}

TEST_F(TimedTest, DestroyOnTimeCountsRealOrScaledTime) {
    for (bool real : {false, true}) {
        SCOPED_TRACE(real ? "real time" : "scaled time");
        GameObject* effect = marker("effect", {0, 0});
        auto* d = effect->addComponent<DestroyOnTime>();
        d->time = 0.5f;
        d->inDependenceTimeScale = real;
        Ref<GameObject> ref = effect->ref();
        frame();
        Time::setTimeScale(0);  // paused right after it started
        // Real time passes the 0.5 s limit here while scaled time stands still, so only the
        // real-time object goes.
        run(0.6f);
        EXPECT_EQ(static_cast<bool>(ref), !real);
        Time::setTimeScale(1);
        // The scaled countdown resumes with almost all of its 0.5 s left, and 0.6 s is enough to
        // finish it.
        run(0.6f);
        EXPECT_FALSE(ref);
    }
}

TEST_F(TimedTest, TappedObjectIsBackAfterItsDelayAndCanBeTappedAgain) {
    GameObject* cam = marker("Main Camera", {0, 0});
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    auto* clicks = marker("GameController", {0, 0})->addComponent<ClickDismiss>();
    GameObject* block = box("block", {1, 1}, {1, 1});
    block->setTag("clickable");
    block->addComponent<TimeDismissAppear>()->disAppearTime = 1.5f;
    frames(2);
    // Neither camera nor block moves, so one screen point serves both taps.
    const Vec2 at = Camera::main()->worldToScreenPoint({1, 1});

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        clicks->touchAt(at);
        const float tapped = now();
        const double tappedReal = Time::unscaledTime();
        EXPECT_FALSE(block->activeSelf());
        Time::setTimeScale(0);  // a pause does not count (scaled time)
        run(1.0f);
        // The wait below gives up after 5 s of game time, so a block that never returns fails the
        // test instead of hanging it.
        Time::setTimeScale(1);
        while (!block->activeSelf() && now() - tapped < 5.0f) frame();
        // Back 1.5 s of game time later; a further second of real time went by paused.
        EXPECT_NEAR(now() - tapped, 1.5f, 2 / 60.0f);
        // 1.0 s paused plus the 1.5 s delay.
        EXPECT_NEAR(Time::unscaledTime() - tappedReal, 2.5, 2 / 60.0);
        EXPECT_TRUE(block->activeSelf());
        frames(2);
    }
}

TEST_F(TimedTest, TileContentFillsItsParentLessTheMarginInFront) {
    GameObject* frame = marker("frame", {0, 0});
    auto* outer = frame->addComponent<SpriteRenderer>();
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 100;
    outer->sprite = sprite;
    outer->drawMode = SpriteDrawMode::Sliced;
    outer->size = {3, 1.5f};
    outer->sortingOrder = 4;
    GameObject* content = GameObject::create("content", &frame->transform());
    auto* inner = content->addComponent<SpriteRenderer>();
    inner->sprite = sprite;
    inner->drawMode = SpriteDrawMode::Tiled;
    content->addComponent<TileContent>();  // margin 0.2 by default
    // The local variable frame hides the fixture's method, hence this->.
    this->frame();
    // The margin comes off once per axis, not once per side: 3 - 0.2 = 2.8 and 1.5 - 0.2 = 1.3.
    EXPECT_NEAR(inner->size.x, 2.8f, 1e-5f);
    EXPECT_NEAR(inner->size.y, 1.3f, 1e-5f);
    EXPECT_EQ(inner->sortingOrder, 5);

    // Without a parent sprite there is nothing to fill: a warning, and the sprite is left alone.
    LogCapture log;
    GameObject* loose = marker("loose", {0, 0});
    auto* s = loose->addComponent<SpriteRenderer>();
    s->size = {1, 1};
    loose->addComponent<TileContent>();
    this->frame();
    EXPECT_TRUE(log.has(LogLevel::Warning, "TileContent"));
    EXPECT_EQ(s->size.x, 1.0f);
}

// Moves its object in update, as a body driven by game code would.
struct Mover : Component {
    void update() override { transform().translate({0.5f, 0}); }
};

TEST_F(TimedTest, FollowerSitsAtItsOffsetAfterTheTargetMovedThisFrameAndStaysWhenItIsGone) {
    GameObject* target = marker("target", {0, 0});
    target->addComponent<Mover>();
    GameObject* follower = marker("follower", {9, 9});
    auto* f = follower->addComponent<Follow>();
    f->offset = {1, 2};
    run(0.1f);
    EXPECT_NEAR(follower->transform().position().x, 9.0f, 1e-5f);  // no target yet: stays
    f->target = target->ref();
    frames(3);
    // Copied now because the target is destroyed before the last check. The target moves 0.5 a
    // frame, so a follower that read its position before that move would be 0.5 behind and fail.
    Vec2 t = target->transform().position();
    EXPECT_NEAR(follower->transform().position().x, t.x + 1, 1e-5f);
    EXPECT_NEAR(follower->transform().position().y, t.y + 2, 1e-5f);
    GameObject::destroy(target);
    frames(3);
    EXPECT_NEAR(follower->transform().position().x, t.x + 1, 1e-5f);
}

}  // namespace
}  // namespace douse::test
