/*
 * Checks delayed and repeating calls by running fixed 1/60 s frames and noting the frame each
 * callback runs in. Timers are made either between frames, where a delay of n/60 s comes due n
 * frames later, or inside start() or another callback, where the rules for the current frame
 * matter. Further tests cover due order, time scale, owners, cancelling and rejected input. The
 * callbacks write to local variables by reference.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/time/Timer.h"
#include "tests/engine/time/SchedulerFixture.h"

using namespace douse;
using douse::testing::Owner;

namespace {

class TimerTest : public douse::testing::SchedulerTest {};

}  // namespace

TEST_F(TimerTest, RunsOnceAfterItsDelay) {
    std::vector<int> calls;
    TimerHandle h = Timer::delay(1.0f, [&] { calls.push_back(frame()); });
    EXPECT_TRUE(Timer::isPending(h));
    frames(59);
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_EQ(calls, (std::vector<int>{60}));
    // Another full second would show a call that wrongly repeats.
    frames(60);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(Timer::isPending(h));
}

TEST_F(TimerTest, ZeroDelayMadeInUpdateRunsThatFrame) {
    struct Caller : Component {
        std::vector<int>* calls = nullptr;
        void start() override {
            Timer::delay(0.0f, [this] { calls->push_back(static_cast<int>(Time::frameCount())); }, this);
            // Negated so that the two callbacks can be told apart in one vector. start() runs in
            // frame 1 and the scheduler steps after update, so the zero delay gives 1 and the
            // one-frame delay gives -2.
            Timer::delay(1.0f / 60, [this] { calls->push_back(-static_cast<int>(Time::frameCount())); }, this);
        }
    };
    std::vector<int> calls;
    GameObject::create("c")->addComponent<Caller>()->calls = &calls;
    frames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, -2}));
}

TEST_F(TimerTest, ScaledCallsStandStillAtScaleZeroRealOnesRun) {
    std::vector<std::string> calls;
    Timer::delay(0.5f, [&] { calls.push_back("scaled " + std::to_string(frame())); });
    Timer::delay(0.5f, [&] { calls.push_back("real " + std::to_string(frame())); }, nullptr, TimeMode::Real);
    frames(10);
    Time::setTimeScale(0.0f);
    // The pause covers frames 11 to 60. The real call still runs at 30; the scaled one has used 10
    // of its 30 frames and needs 20 more after the pause, which gives 80.
    frames(50);
    EXPECT_EQ(calls, (std::vector<std::string>{"real 30"}));
    Time::setTimeScale(1.0f);
    frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"real 30", "scaled 80"}));
}

TEST_F(TimerTest, SameFrameCallsRunByDueTimeThenCreationOrder) {
    std::vector<std::string> order;
    // All come due in frame 1 (1/60 s), at different or equal times.
    Timer::delay(0.010f, [&] { order.push_back("a 0.010"); });
    Timer::delay(0.005f, [&] { order.push_back("b 0.005"); });
    Timer::delay(0.010f, [&] { order.push_back("c 0.010"); });
    // Created fourth and on real time, yet expected first: scaled and real calls share one order
    // by due time.
    Timer::delay(0.0f, [&] { order.push_back("d 0"); }, nullptr, TimeMode::Real);
    Timer::delay(0.012f, [&] {
        order.push_back("e 0.012");
        // Made inside a call: a later frame even with no delay.
        Timer::delay(0.0f, [&] { order.push_back("f " + std::to_string(frame())); });
    });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"d 0", "b 0.005", "a 0.010", "c 0.010", "e 0.012"}));
    frames(1);
    EXPECT_EQ(order.back(), "f 2");
}

TEST_F(TimerTest, OwnedCallsAreDroppedOnlyWhenTheOwnerIsDestroyed) {
    enum class Act { Nothing, DestroyObject, DestroyComponent, Disable, Deactivate };
    struct Case {
        const char* name;
        Act act;
        bool runs;
    };
    const Case cases[] = {
        {"untouched", Act::Nothing, true},
        {"object destroyed", Act::DestroyObject, false},
        {"component destroyed", Act::DestroyComponent, false},
        {"component disabled", Act::Disable, true},
        {"object inactive", Act::Deactivate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::create(c.name);
        auto* owner = go->addComponent<Owner>();
        bool owned = false, unowned = false;
        TimerHandle h = Timer::delay(0.1f, [&] { owned = true; }, owner);
        Timer::delay(0.1f, [&] { unowned = true; });
        switch (c.act) {
            case Act::Nothing: break;
            case Act::DestroyObject: GameObject::destroy(go); break;
            case Act::DestroyComponent: GameObject::destroy(owner); break;
            case Act::Disable: owner->setEnabled(false); break;
            case Act::Deactivate: go->setActive(false); break;
        }
        // Checked before any frame runs, so destroying the object or the component must drop the
        // call at once. An inactive object keeps its timers, whereas its routines are stopped.
        EXPECT_EQ(Timer::isPending(h), c.runs);
        frames(10);
        EXPECT_EQ(owned, c.runs);
        // The control: a call without an owner, with the same delay, has to run in each case, so a
        // missing owned call is due to the owner.
        EXPECT_TRUE(unowned);
    }
}

TEST_F(TimerTest, CancelledCallsDoNotRun) {
    int a = 0, b = 0;
    TimerHandle ha = Timer::delay(0.1f, [&] { ++a; });
    TimerHandle hb;
    // The first call due cancels the second, due in the same frame.
    Timer::delay(0.041f, [&] { Timer::cancel(hb); });
    hb = Timer::delay(0.045f, [&] { ++b; });
    Timer::cancel(ha);
    EXPECT_FALSE(Timer::isPending(ha));
    frames(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(Timer::pendingCount(), 0);
}

TEST_F(TimerTest, RepeatsCountTimesOnItsGrid) {
    std::vector<int> calls;
    TimerHandle h = Timer::repeat(0.5f, 3, [&] { calls.push_back(frame()); });
    frames(200);
    // The calls stay exactly 30 frames apart, and the 110 frames that follow bring no fourth.
    EXPECT_EQ(calls, (std::vector<int>{30, 60, 90}));
    EXPECT_FALSE(Timer::isPending(h));
}

TEST_F(TimerTest, RepeatsForeverUntilItCancelsItself) {
    int calls = 0;
    TimerHandle h;
    // h is captured by reference so that the callback sees the value assigned when repeat()
    // returns; the first call comes in a later frame.
    h = Timer::repeat(0.0f, Timer::kForever, [&] {
        if (++calls == 5) Timer::cancel(h);
    });
    frames(20);
    EXPECT_EQ(calls, 5) << "an interval of 0 runs once a frame";
    EXPECT_FALSE(Timer::isPending(h));
}

TEST_F(TimerTest, BadInputIsIgnored) {
    // A missing callback or a repeat count of 0 creates nothing and returns an invalid handle.
    EXPECT_FALSE(Timer::delay(1.0f, nullptr).valid());
    EXPECT_FALSE(Timer::repeat(1.0f, 0, [] {}).valid());
    int calls = 0;
    // Comparisons with NaN are false, so an unchecked NaN due time could never be ordered or
    // reached properly.
    Timer::delay(std::numeric_limits<float>::quiet_NaN(), [&] { ++calls; });
    frames(1);
    EXPECT_EQ(calls, 1) << "a NaN delay is treated as no delay";
}
