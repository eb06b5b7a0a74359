/*
 * Checks value, transform and counter tweens against exact frames, each frame being 1/60 s. A
 * tween is made through Tweens, adjusted by chained setters on the returned handle, and advanced
 * by the fixture's scheduler from the next frame on. The tests then look at what reached the
 * setter or transform, how often onComplete ran, and whether the handle is still active. Linear
 * easing is chosen where a midpoint has to be easy to work out by hand.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/time/Tween.h"
#include "tests/engine/time/SchedulerFixture.h"

using namespace douse;

namespace {

class TweenTest : public douse::testing::SchedulerTest {};

}  // namespace

TEST_F(TweenTest, LandsExactlyOnTheEndValueForEveryEase) {
    for (int i = 0; i < kEaseCount; ++i) {
        // Relies on the Ease values running from 0 to kEaseCount - 1 without gaps.
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(easeName(ease));
        GameObject* go = GameObject::create("o");
        float value = 0.0f;
        int completions = 0;
        auto h = Tweens::to(0.1f, 0.7f, 1.0f, [&](float v) { value = v; }).setEase(ease);
        h.onComplete([&] { ++completions; });
        Tweens::move(go->transform(), {1.3f, -2.7f}, 0.5f).setEase(ease);
        Tweens::scale(go->transform(), {0.3f, 3.1f}, 0.25f).setEase(ease);
        frames(59);
        EXPECT_TRUE(h.isActive());
        EXPECT_EQ(completions, 0);
        frames(1);
        // Exact on purpose: computing 0.1 + (0.7 - 0.1) in floats may miss 0.7 by a rounding step,
        // so the last frame has to deliver the end value itself. The move and scale ended at
        // frames 30 and 15 and must have stayed put.
        EXPECT_EQ(value, 0.7f);
        EXPECT_EQ(go->transform().position(), Vec2(1.3f, -2.7f));
        EXPECT_EQ(go->transform().localScale(), Vec2(0.3f, 3.1f));
        EXPECT_FALSE(h.isActive());
        // The handle can still be asked for its elapsed time after the tween is over.
        EXPECT_FLOAT_EQ(h.elapsed(), 1.0f);
        frames(5);
        EXPECT_EQ(completions, 1);
        GameObject::destroy(go);
    }
}

TEST_F(TweenTest, StartsTheFrameAfterItWasMadeAndDefaultsToOutQuad) {
    std::vector<float> values;
    Tweens::to(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); });
    frames(15);
    // One call per frame and none when the tween is made. The first value is at 1/60 s of 0.5 s,
    // which is 1/30 of the way.
    ASSERT_EQ(values.size(), 15u);
    EXPECT_NEAR(values.front(), applyEase(Ease::OutQuad, 1.0f / 30), 1e-6f);
    EXPECT_NEAR(values.back(), 0.75f, 1e-5f);  // OutQuad at half time
}

TEST_F(TweenTest, RotatesTheShortWay) {
    struct Case {
        float from, to, turn;
    };
    // turn is the signed short way. From 350 to 10 that is +20, so halfway reads 360, not 180;
    // from 0 to 270 it is -90, so halfway reads -45.
    for (Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 270, -90}, Case{-170, 170, -20},
                   Case{720, 45, 45}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        GameObject* go = GameObject::create("r");
        go->transform().setRotation(c.from);
        Tweens::rotate(go->transform(), c.to, 1.0f).setEase(Ease::Linear);
        frames(30);
        EXPECT_NEAR(go->transform().rotation(), c.from + c.turn / 2, 1e-3f);
        frames(30);
        // The end is the angle asked for, not start plus turn: 350 to 10 finishes at 10 rather
        // than 370.
        EXPECT_EQ(go->transform().rotation(), c.to);
        GameObject::destroy(go);
    }
}

TEST_F(TweenTest, ScaledTweensStandStillAtScaleZeroRealOnesRun) {
    float scaled = 0.0f, real = 0.0f;
    Tweens::to(0, 1, 1.0f, [&](float v) { scaled = v; }).setEase(Ease::Linear);
    Tweens::to(0, 1, 1.0f, [&](float v) { real = v; }).setEase(Ease::Linear).setRealTime();
    frames(30);
    Time::setTimeScale(0.0f);
    // The real tween reaches its 60 frames during the pause, while the scaled one stays at 30 of
    // 60 and needs the last 30 frames.
    frames(30);
    EXPECT_NEAR(scaled, 0.5f, 1e-5f);
    EXPECT_EQ(real, 1.0f);
    Time::setTimeScale(1.0f);
    frames(30);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    float a = 0.0f, b = 0.0f;
    int aDone = 0, bDone = 0;
    auto ha = Tweens::to(0, 10, 1.0f, [&](float v) { a = v; }).onComplete([&] { ++aDone; });
    auto hb = Tweens::to(0, 10, 1.0f, [&](float v) { b = v; }).onComplete([&] { ++bDone; });
    frames(20);
    float aAtKill = a;
    ha.kill();
    // kill(true) sets the end value and calls onComplete before it returns, as the checks below
    // run before another frame. A plain kill() leaves the value where it was.
    hb.kill(true);
    EXPECT_FALSE(ha.isActive());
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(bDone, 1);
    frames(60);
    hb.kill(true);  // already over: no second onComplete
    EXPECT_EQ(a, aAtKill);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, KilledSilentlyWhenItsTargetIsDestroyed) {
    GameObject* go = GameObject::create("t");
    int updates = 0, completions = 0;
    auto move = Tweens::move(go->transform(), {5, 5}, 1.0f).onComplete([&] { ++completions; });
    auto value = Tweens::to(0, 1, 1.0f, [&](float) { ++updates; })
                     .setTarget(go)
                     .onComplete([&] { ++completions; });
    frames(10);
    GameObject::destroy(go);
    EXPECT_FALSE(move.isActive());
    frames(60);
    // Ten frames before the destroy gave ten updates, and the 60 after it gave none.
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completions, 0);
    value.kill(true);  // the target is gone: still silent
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CountersCallTheSetterOnlyWhenTheIntegerChanges) {
    std::vector<int> shown;
    Tweens::counter(0, 3, 1.0f, [&](int v) { shown.push_back(v); }).setEase(Ease::Linear);
    frames(60);
    // Sixty frames but only four calls. The start value 0 is reported too, although nothing has
    // changed yet.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));

    std::vector<int> big;
    Tweens::counter(1000, -250, 0.5f, [&](int v) { big.push_back(v); });
    frames(30);
    ASSERT_FALSE(big.empty());
    EXPECT_EQ(big.back(), -250);
    // Strictly less, so a repeated number fails as well as a step back up.
    for (size_t i = 1; i < big.size(); ++i) EXPECT_LT(big[i], big[i - 1]);
}

TEST_F(TweenTest, AdvancedInCreationOrderAndMadeInCallbacksStartNextFrame) {
    std::vector<std::string> log;
    // name is captured by value because the setter outlives the call to logAt; log is shared by
    // reference.
    auto logAt = [&](const std::string& name) { return [&, name](float) { log.push_back(name + std::to_string(frame())); }; };
    Tweens::to(0, 1, 1.0f / 60, logAt("a")).onComplete([&] {
        Tweens::to(0, 1, 1.0f / 60, logAt("c"));
    });
    Tweens::to(0, 1, 2.0f / 60, logAt("b"));
    frames(3);
    // a completes in frame 1 and makes c, which must not run until frame 2, where it comes after
    // the older b.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2", "c2"}));
}

TEST_F(TweenTest, DelayThenReadsItsStartValue) {
    GameObject* go = GameObject::create("d");
    Tweens::moveLocal(go->transform(), {2, 0}, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    frames(15);
    go->transform().setLocalPosition({1, 0});  // moved by someone else during the delay
    frames(15);
    EXPECT_EQ(go->transform().localPosition(), Vec2(1, 0));
    frames(15);
    // Halfway between 1 and 2. Had the start been read when the tween was made, this would be
    // halfway from 0 to 2, which is 1.
    EXPECT_NEAR(go->transform().localPosition().x, 1.5f, 1e-5f);
    frames(15);
    EXPECT_EQ(go->transform().localPosition(), Vec2(2, 0));
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        float end;
        float atOneAndAHalfLoops;
    };
    // One loop is 30 frames, so frame 45 is halfway through the second: Restart is climbing and
    // Yoyo falling, both at 5. Yoyo ends back at 0 after an even number of loops and at 10 after
    // an odd one.
    for (Case c : {Case{LoopType::Restart, 2, 10.0f, 5.0f}, Case{LoopType::Yoyo, 2, 0.0f, 5.0f},
                   Case{LoopType::Yoyo, 3, 10.0f, 5.0f}}) {
        float value = -1.0f;
        int completions = 0;
        auto h = Tweens::to(0, 10, 0.5f, [&](float v) { value = v; })
                     .setEase(Ease::Linear)
                     .setLoops(c.loops, c.type)
                     .onComplete([&] { ++completions; });
        frames(45);
        EXPECT_NEAR(value, c.atOneAndAHalfLoops, 1e-4f);
        // Runs out the remaining frames of all loops: 15 for two loops, 45 for three.
        frames(30 * c.loops - 45);
        EXPECT_EQ(value, c.end);
        // onComplete runs once for the whole tween, not once per loop.
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(h.isActive());
    }

    float forever = 0.0f;
    auto h = Tweens::to(0, 1, 0.1f, [&](float v) { forever = v; }).setLoops(-1, LoopType::Yoyo);
    frames(600);
    EXPECT_TRUE(h.isActive());
    h.kill(true);
    // After about 100 loops of 6 frames the value is back near 0, so the 1 comes from kill(true),
    // which lands on the end value even for an endless Yoyo.
    EXPECT_EQ(forever, 1.0f);
}
