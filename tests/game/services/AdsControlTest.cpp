/*
 * Checks how the ads adapter hands callbacks over to the main thread and how it stays a single
 * instance. Work passed to enqueue() waits in a queue until runQueued() drains it; the first test
 * calls that directly, while the second lets a runtime frame do the draining. The fixture puts one
 * adapter into the active scene before each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "game/services/AdsControl.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

class AdsControlQueue : public ::testing::Test {
protected:
    AdsControlQueue() {
        control = GameObject::createIn(runtime.scenes().activeScene(), "AdsControl")->addComponent<AdsControl>();
    }
    // Declared before the runtime, so it exists before the adapter is added and is destroyed after
    // the runtime.
    AdNetwork network;
    Runtime runtime;
    AdsControl* control = nullptr;
};

// Callbacks pour in from many threads while the main thread drains: each runs once, on the
// main thread, and the callbacks of one thread keep their order.
TEST_F(AdsControlQueue, ConcurrentCallbacksRunOnceInOrderOnTheMainThread) {
    constexpr int kThreads = 8, kEach = 2000;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched by the main thread only
    std::atomic<int> offMain{0};
    // Holds the producers back until all eight threads exist, so that their enqueues overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                control->enqueue([&, t, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[t].push_back(i);
                });
        });
    go = true;
    size_t total = 0;
    // Ends once 8 * 2000 = 16000 callbacks have run; a lost one would keep this loop spinning.
    while (total < size_t(kThreads) * kEach) {
        control->runQueued();
        total = 0;
        for (auto& s : seen) total += s.size();
    }
    for (auto& t : threads) t.join();
    // No producer is left after the joins, so this drain brings out any surplus callback before
    // the counts are compared.
    control->runQueued();
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t(kEach)) << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << t;
    }
    EXPECT_EQ(control->queuedCount(), 0u);
}

TEST_F(AdsControlQueue, AFailingActionLeavesTheRestForTheNextFrame) {
    LogCapture log;
    std::vector<std::string> ran;
    control->enqueue([&] { ran.push_back("a"); });
    control->enqueue([&] { throw std::runtime_error("broken listener"); });
    control->enqueue([&] {
        ran.push_back("c");
        control->enqueue([&] { ran.push_back("d"); });  // queued while draining: same drain
    });
    runtime.frame(1.0 / 60.0);
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_TRUE(log.has(LogLevel::Error, "broken listener"));
    // Of three queued actions the first ran and the throwing one is gone too, so it is not
    // retried; only "c" waits, and "d" is not queued until "c" runs.
    EXPECT_EQ(control->queuedCount(), 1u);
    runtime.frame(1.0 / 60.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(AdsControlQueue, ASecondAdapterRemovesItselfAndTheFirstStaysTheInstance) {
    GameObject* second = GameObject::createIn(runtime.scenes().activeScene(), "AdsControl2");
    second->addComponent<AdsControl>();
    // Already marked when addComponent returns, before any frame; the instance is checked again
    // after a frame, when the removal has had time to proceed.
    EXPECT_TRUE(second->isDestroying());
    EXPECT_EQ(AdsControl::Instance(), control);
    runtime.frame(1.0 / 60.0);
    EXPECT_EQ(AdsControl::Instance(), control);
    EXPECT_EQ(network.requestedUnits().size(), 3u);  // only the first one loads its ads
}

}  // namespace
}  // namespace douse::test
