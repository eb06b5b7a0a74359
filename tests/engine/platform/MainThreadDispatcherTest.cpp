/*
 * Drives a MainThreadDispatcher from one thread and from several, and checks how its queue treats
 * posted actions: they wait until the main thread drains them, one thread's posts stay in order,
 * and a post is refused once the dispatcher is gone. Actions come in through instance(), the
 * object itself or a Poster, and run through drain() or a Runtime frame. The tests own their
 * dispatchers, so a dispatcher's lifetime decides what instance() and a kept Poster can reach.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/sdk/MainThreadDispatcher.h"

using namespace douse;

namespace {

TEST(MainThreadDispatcher, RunsPostsFromOtherThreadsOnTheMainThread) {
    MainThreadDispatcher dispatcher;
    EXPECT_EQ(MainThreadDispatcher::instance(), &dispatcher);
    const auto mainThread = std::this_thread::get_id();
    // Needs no lock: the actions that touch it run inside drain(), after the joins, not on the
    // posting threads.
    std::vector<int> seen;
    int offMain = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                MainThreadDispatcher::instance()->post([&, t, i] {
                    offMain += std::this_thread::get_id() != mainThread;
                    // Packs thread and index into one number: post 17 of thread 2 gives 2017,
                    // which / 1000 and % 1000 split again below.
                    seen.push_back(t * 1000 + i);
                });
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(dispatcher.pending(), 1000u);
    EXPECT_EQ(dispatcher.drain(), 1000u);
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(offMain, 0);
    // Each thread's posts keep their order.
    std::vector<int> last(4, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
}

TEST(MainThreadDispatcher, PostsMadeWhileDrainingRunNextFrame) {
    Runtime runtime;
    MainThreadDispatcher dispatcher;
    runtime.addSystem(&dispatcher);
    std::vector<std::string> log;
    dispatcher.post([&] {
        log.push_back("first");
        // Posted from inside a running action, so it must wait: draining until the queue is empty
        // would put "second" into the first frame.
        dispatcher.post([&] { log.push_back("second"); });
    });
    dispatcher.post([] { throw std::runtime_error("callback failed"); });
    dispatcher.post([&] { log.push_back("after the failure"); });
    runtime.frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after the failure"}));
    runtime.frame(1.0 / 60);
    EXPECT_EQ(log.back(), "second");
    EXPECT_EQ(dispatcher.pending(), 0u);
    // The dispatcher is destroyed before the runtime, which was declared first, so it is taken out
    // while both exist.
    runtime.removeSystem(&dispatcher);
}

TEST(MainThreadDispatcher, WorkersMayOutliveDispatchersAndPostsAfterThemAreRefused) {
    MainThreadDispatcher::Poster kept;
    EXPECT_FALSE(kept.post([] {})) << "an empty poster reaches nobody";
    {
        MainThreadDispatcher dispatcher;
        kept = MainThreadDispatcher::current();
        EXPECT_TRUE(kept.post([] {}));
        EXPECT_EQ(dispatcher.pending(), 1u);
    }
    EXPECT_EQ(MainThreadDispatcher::instance(), nullptr);
    EXPECT_FALSE(kept.connected());
    auto ran = std::make_shared<int>(0);
    EXPECT_FALSE(kept.post([ran] { ++*ran; }));
    EXPECT_EQ(ran.use_count(), 1) << "a refused action is dropped at once";

    // A worker posting all along while dispatchers come and go (the thread sanitizer build
    // checks there is no race or use after free).
    std::atomic<bool> stop{false};
    std::atomic<int> accepted{0};
    std::thread worker([&] {
        while (!stop) accepted += MainThreadDispatcher::current().post([] {});
    });
    int drained = 0;
    for (int round = 0; round < 200; ++round) {
        auto dispatcher = std::make_unique<MainThreadDispatcher>();
        std::this_thread::yield();
        drained += int(dispatcher->drain());
    }
    stop = true;
    worker.join();
    // Not equality: a post accepted after a round's drain() is dropped with its dispatcher, so it
    // counts as accepted but not as drained.
    EXPECT_LE(drained, accepted.load());
}

}  // namespace
