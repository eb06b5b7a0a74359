/*
 * Drives coroutine routines frame by frame and checks when they resume, and when and by what they
 * are stopped. The small coroutines at the top record frame numbers or log lines through
 * references to the test's variables, and a DestroyFlag local reports when a coroutine's frame is
 * torn down. Tests start them with Routines::start, advance the fixture's clock with frames(), and
 * compare the recorded frames with exact numbers. At 1/60 s a frame, 0.5 s is 30 frames and 1 s is
 * 60.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/time/Routine.h"
#include "engine/time/Timer.h"
#include "tests/engine/time/SchedulerFixture.h"

using namespace douse;
using douse::testing::DestroyFlag;
using douse::testing::Owner;

namespace {

class RoutineTest : public douse::testing::SchedulerTest {};

int currentFrame() { return static_cast<int>(Time::frameCount()); }

// Records the frame at the start, after a one-frame wait and after a further second. Started at
// frame 0 it gives 0, 1 and 61, because the second is counted from frame 1.
Routine marks(std::vector<int>& out) {
    out.push_back(currentFrame());
    co_await nextFrame();
    out.push_back(currentFrame());
    co_await seconds(1.0f);
    out.push_back(currentFrame());
}

Routine waitThenMark(std::vector<int>& out, TimeMode mode, float duration) {
    co_await (mode == TimeMode::Scaled ? seconds(duration) : realSeconds(duration));
    out.push_back(currentFrame());
}

// Ticks once a frame until stopped; the flag shows its frame was destroyed.
Routine tickForever(int& ticks, bool& destroyed) {
    // Lives in the coroutine frame. The loop below has no exit, so its destructor runs only when
    // that frame is destroyed from outside.
    DestroyFlag flag(&destroyed);
    for (;;) {
        // Counts before waiting, so a routine started between frames has ticked n + 1 times after
        // n frames.
        ++ticks;
        co_await nextFrame();
    }
}

Routine child(std::vector<std::string>& log, bool& childDestroyed) {
    // Set when the child finishes normally as well as when it is destroyed while still waiting.
    DestroyFlag flag(&childDestroyed);
    log.push_back("child start " + std::to_string(currentFrame()));
    co_await nextFrame();
    co_await nextFrame();
    log.push_back("child end " + std::to_string(currentFrame()));
}

Routine parent(std::vector<std::string>& log, bool& childDestroyed) {
    log.push_back("parent start " + std::to_string(currentFrame()));
    co_await child(log, childDestroyed);
    log.push_back("parent resumed " + std::to_string(currentFrame()));
    co_await child(log, childDestroyed);
    log.push_back("parent end " + std::to_string(currentFrame()));
}

Routine waitFor(bool& condition, std::vector<int>& out) {
    // The lambda holds a reference, so a change the test makes to condition is seen at the next
    // check.
    co_await until([&condition] { return condition; });
    out.push_back(currentFrame());
}

Routine throwsInside() {
    // Waiting first makes the throw happen while the scheduler is stepping, not inside
    // Routines::start.
    co_await nextFrame();
    throw std::runtime_error("boom");
}

Routine callsThrower(bool& afterChild) {
    co_await throwsInside();
    // Reached only if the nested routine returns normally, so it shows whether the exception was
    // swallowed.
    afterChild = true;
}

}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenByFrameAndSeconds) {
    std::vector<int> out;
    RoutineHandle h = Routines::start(nullptr, marks(out));
    EXPECT_EQ(out, (std::vector<int>{0}));  // synchronous up to the first wait
    EXPECT_TRUE(Routines::isRunning(h));
    frames(1);
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    frames(59);
    EXPECT_EQ(out.size(), 2u) << "one second waited in frame 1 is not over at frame 60";
    frames(1);
    EXPECT_EQ(out, (std::vector<int>{0, 1, 61}));
    EXPECT_FALSE(Routines::isRunning(h));
    EXPECT_EQ(Routines::runningCount(), 0);
}

TEST_F(RoutineTest, StartedInUpdateWaitsFromTheNextFrame) {
    // The scheduler steps after update: a wait begun in update must not count that same frame.
    struct Starter : Component {
        std::vector<int>* out = nullptr;
        // Runs during the update of frame 1, so marks records 1, then 2, and its one-second wait
        // ends at 2 + 60 = 62.
        void start() override { Routines::start(this, marks(*out)); }
    };
    std::vector<int> out;
    GameObject::create("s")->addComponent<Starter>()->out = &out;
    frames(1);
    EXPECT_EQ(out, (std::vector<int>{1}));
    frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    frames(60);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 62}));
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleRealWaitsDoNot) {
    struct Case {
        float scale;
        int scaledDoneFrame;  // -1: still waiting after 120 frames
        int realDoneFrame;
    };
    // 0.5 s of scaled time takes 30 / scale frames: 15 at scale 2 and 60 at scale 0.5. At scale 0
    // it never passes, while the real wait takes 30 frames in each case.
    for (Case c : {Case{1.0f, 30, 30}, Case{0.0f, -1, 30}, Case{2.0f, 15, 30}, Case{0.5f, 60, 30}}) {
        SCOPED_TRACE(c.scale);
        Time::setTimeScale(c.scale);
        std::vector<int> scaled, real;
        // Frame numbers keep growing from case to case, so the expected frames are offsets from
        // this one.
        int start = currentFrame();
        Routines::start(nullptr, waitThenMark(scaled, TimeMode::Scaled, 0.5f));
        Routines::start(nullptr, waitThenMark(real, TimeMode::Real, 0.5f));
        frames(120);
        EXPECT_EQ(real, (std::vector<int>{start + c.realDoneFrame}));
        if (c.scaledDoneFrame < 0) EXPECT_TRUE(scaled.empty());
        else EXPECT_EQ(scaled, (std::vector<int>{start + c.scaledDoneFrame}));
        Time::setTimeScale(1.0f);
        // The routine writes to scaled by reference, and that vector ends with this pass of the
        // loop, so the wait has to finish first. At scale 0 the whole 0.5 s is still left, which
        // takes 30 of these 60 frames.
        frames(60);  // lets a paused wait finish before the next case
    }
}

TEST_F(RoutineTest, PausedScaledWaitResumesWhereItStood) {
    std::vector<int> out;
    Routines::start(nullptr, waitThenMark(out, TimeMode::Scaled, 0.5f));
    frames(20);
    Time::setTimeScale(0.0f);
    frames(100);
    EXPECT_TRUE(out.empty());
    Time::setTimeScale(1.0f);
    // 20 of the 30 frames were spent before the pause, so 10 remain: nothing at frame 129, done at
    // 20 + 100 + 10 = 130.
    frames(9);
    EXPECT_TRUE(out.empty());
    frames(1);
    EXPECT_EQ(out, (std::vector<int>{130}));
}

TEST_F(RoutineTest, StoppedWhenOwnerIsDestroyed) {
    GameObject* go = GameObject::create("a");
    auto* owner = go->addComponent<Owner>();
    int ticks = 0;
    bool destroyed = false;
    RoutineHandle h = Routines::start(owner, tickForever(ticks, destroyed));
    frames(3);
    // One tick at the start and one in each of three frames.
    EXPECT_EQ(ticks, 4);
    GameObject::destroy(go);  // takes effect at the end of the next frame
    frames(1);
    EXPECT_EQ(ticks, 4) << "no resume once destroy was asked";
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(Routines::isRunning(h));
    frames(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, FrameGoesBeforeItsOwnerWhenTheSceneIsReplaced) {
    // Gives loadScene an empty scene to switch to under whatever name it is asked for.
    runtime.scenes().setSceneSource([](const std::string& name) { return std::make_unique<Scene>(name); });
    GameObject* go = GameObject::create("a");
    auto* owner = go->addComponent<Owner>();
    int ticks = 0;
    bool destroyed = false;
    Routines::start(owner, tickForever(ticks, destroyed));
    // Ten seconds is far beyond the one frame run here, so the timer can leave the pending list
    // only by being dropped with its owner.
    Timer::delay(10, [] {}, owner);
    runtime.scenes().loadScene("next");
    frames(1);  // the old scene is unloaded at the end of this frame
    EXPECT_TRUE(destroyed) << "the routine frame must not outlive its owner";
    EXPECT_EQ(Routines::runningCount(), 0);
    EXPECT_EQ(Timer::pendingCount(), 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItDisablingTheComponentDoesNot) {
    GameObject* root = GameObject::create("root");
    GameObject* go = GameObject::create("a", &root->transform());
    auto* owner = go->addComponent<Owner>();
    int ticks = 0;
    bool destroyed = false;
    RoutineHandle h = Routines::start(owner, tickForever(ticks, destroyed));

    owner->setEnabled(false);
    frames(2);
    // One tick at the start plus two while the component was disabled.
    EXPECT_EQ(ticks, 3) << "a disabled component's routines keep running";
    owner->setEnabled(true);

    root->setActive(false);  // inactive in the hierarchy through its parent
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(Routines::isRunning(h));
    root->setActive(true);
    frames(2);
    // Still 3, so the routine was not resumed in the frame that ended it either.
    EXPECT_EQ(ticks, 3) << "reactivating does not bring it back";
}

TEST_F(RoutineTest, RefusesAnInactiveOwner) {
    GameObject* go = GameObject::create("a");
    auto* owner = go->addComponent<Owner>();
    go->setActive(false);
    std::vector<std::string> warnings;
    int sink = Log::addSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    int ticks = 0;
    bool destroyed = false;
    RoutineHandle h = Routines::start(owner, tickForever(ticks, destroyed));
    // The sink captures the local warnings vector, so it is removed before that goes out of scope.
    Log::removeSink(sink);
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(ticks, 0);  // never began (the sanitizer build checks the frame is freed)
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineResumesItsCaller) {
    std::vector<std::string> log;
    bool childDestroyed = false;
    RoutineHandle h = Routines::start(nullptr, parent(log, childDestroyed));
    // The first child waits two frames and ends in frame 2. The parent resumes in that same frame
    // and starts the second child at once, so both end in frame 4; the remaining frames would show
    // stray entries.
    frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start 0", "child start 0", "child end 2",
                                             "parent resumed 2", "child start 2", "child end 4",
                                             "parent end 4"}));
    EXPECT_FALSE(Routines::isRunning(h));
}

TEST_F(RoutineTest, StoppingTheCallerDestroysTheNestedFrame) {
    std::vector<std::string> log;
    bool childDestroyed = false;
    RoutineHandle h = Routines::start(nullptr, parent(log, childDestroyed));
    frames(1);
    EXPECT_FALSE(childDestroyed);
    Routines::stop(h);
    // Checked before another frame runs: stop() destroys the whole chain at once when called from
    // outside the routine.
    EXPECT_TRUE(childDestroyed);
    frames(5);
    // Only "parent start" and "child start" were logged; the child was still in its first pair of
    // waits.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, UntilContinuesAtOnceOrInTheFrameItHolds) {
    bool condition = true;
    std::vector<int> out;
    Routines::start(nullptr, waitFor(condition, out));
    EXPECT_EQ(out, (std::vector<int>{0})) << "already true: no wait";

    condition = false;
    out.clear();
    Routines::start(nullptr, waitFor(condition, out));
    // Set after the routine has started waiting, so the wait spans the change of scale.
    Time::setTimeScale(0.0f);  // until is checked every frame, paused or not
    frames(5);
    EXPECT_TRUE(out.empty());
    condition = true;
    frames(1);
    EXPECT_EQ(out, (std::vector<int>{6}));
}

TEST_F(RoutineTest, StopAllAndStopFromInside) {
    GameObject* go = GameObject::create("a");
    auto* owner = go->addComponent<Owner>();
    int ticksA = 0, ticksB = 0, ticksFree = 0;
    bool dA = false, dB = false, dFree = false;
    Routines::start(owner, tickForever(ticksA, dA));
    Routines::start(owner, tickForever(ticksB, dB));
    RoutineHandle free = Routines::start(nullptr, tickForever(ticksFree, dFree));
    Routines::stopAll(owner);
    // No frame has run since stopAll, so both frames were destroyed during the call itself.
    EXPECT_TRUE(dA && dB);
    EXPECT_FALSE(dFree);
    EXPECT_TRUE(Routines::isRunning(free));

    // A routine stopping itself ends at its next wait, not in the middle of its code.
    std::vector<int> out;
    RoutineHandle self;
    // Takes the handle by reference because self is assigned only after start() returns. The first
    // wait is therefore needed: by the time stop(me) runs, in the next frame, me holds the real
    // handle.
    auto selfStopping = [](RoutineHandle& me, std::vector<int>& o) -> Routine {
        co_await nextFrame();
        Routines::stop(me);
        o.push_back(1);
        co_await nextFrame();
        o.push_back(2);
    };
    self = Routines::start(nullptr, selfStopping(self, out));
    frames(3);
    // The push after stop() still happens, but the following wait never resumes, so 2 is not
    // added.
    EXPECT_EQ(out, (std::vector<int>{1}));
    EXPECT_FALSE(Routines::isRunning(self));
}

TEST_F(RoutineTest, ExceptionInNestedRoutineStopsTheChainAndLogs) {
    int errors = 0;
    int sink = Log::addSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    bool afterChild = false;
    RoutineHandle h = Routines::start(nullptr, callsThrower(afterChild));
    frames(3);
    Log::removeSink(sink);
    // One error for the whole chain, not one for each routine the exception passes through.
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(afterChild);
    EXPECT_FALSE(Routines::isRunning(h));
}

TEST_F(RoutineTest, SchedulerGoingAwayDestroysFrames) {
    // Declared outside the block because the routine's frame refers to both until the inner
    // scheduler destroys it.
    int ticks = 0;
    bool destroyed = false;
    {
        Scheduler second;  // replaces the fixture's as the live one
        Routines::start(nullptr, tickForever(ticks, destroyed));
    }
    EXPECT_TRUE(destroyed);
    // The fixture's scheduler does not become the live one again when its replacement goes away.
    EXPECT_EQ(Scheduler::instance(), nullptr);
}
