#include <gtest/gtest.h>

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
    std::vector<int> seen;
    int offMain = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                MainThreadDispatcher::instance()->post([&, t, i] {
                    offMain += std::this_thread::get_id() != mainThread;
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
        dispatcher.post([&] { log.push_back("second"); });
    });
    dispatcher.post([] { throw std::runtime_error("callback failed"); });
    dispatcher.post([&] { log.push_back("after the failure"); });
    runtime.frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "after the failure"}));
    runtime.frame(1.0 / 60);
    EXPECT_EQ(log.back(), "second");
    EXPECT_EQ(dispatcher.pending(), 0u);
    runtime.removeSystem(&dispatcher);
}

}  // namespace
