#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/platform/BackgroundJobs.h"
#include "tests/support/TestSupport.h"

namespace douse {
namespace {

// A job that runs until asked to stop, then writes into what its owner holds: the owner's end
// must wait for that write (the thread sanitizer build checks nothing races with it).
TEST(BackgroundJobs, TheOwnersEndStopsEveryJobAndWaitsForIt) {
    auto result = std::make_unique<int[]>(3);
    std::atomic<int> started{0};
    {
        BackgroundJobs jobs;
        for (int i = 0; i < 3; ++i)
            jobs.start([&started, slot = &result[i]](std::stop_token stop) {
                ++started;
                while (!stop.stop_requested()) std::this_thread::yield();
                *slot = 1;
            });
        while (started < 3) std::this_thread::yield();
        EXPECT_EQ(jobs.running(), 3u);
    }
    EXPECT_EQ(result[0] + result[1] + result[2], 3) << "every job ended before its owner did";
}

TEST(BackgroundJobs, WaitingLetsJobsFinishAndAFailingJobIsOnlyLogged) {
    test::LogCapture log;
    BackgroundJobs jobs;
    std::atomic<int> done{0};
    jobs.start([&](std::stop_token) { throw std::runtime_error("disk gone"); });
    for (int i = 0; i < 20; ++i) jobs.start([&](std::stop_token stop) { done += !stop.stop_requested(); });
    jobs.start({});  // nothing to run
    jobs.waitAll();
    EXPECT_EQ(done, 20) << "waiting asks no job to stop";
    EXPECT_EQ(jobs.running(), 0u);
    EXPECT_TRUE(log.has(LogLevel::Error, "background job failed: disk gone"));
}

}  // namespace
}  // namespace douse
