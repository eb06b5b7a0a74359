#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tools/WorkerPool.h"

namespace douse::test {
namespace {

// A worker written in sh: answers "got:JOB" framed, sleeps on "slow" (so later jobs overtake
// it) and kills itself on "die".
WorkerSetup shellWorkers(int count) {
    const char* script =
        "export LC_ALL=C; while IFS= read -r job; do "
        "  case \"$job\" in die) kill -9 $$;; slow) sleep 0.3;; esac; "
        "  a=\"got:$job\"; printf '%s\\n%s' \"${#a}\" \"$a\"; "
        "done";
    return {count, {"-c", script}, "/bin/sh"};
}

TEST(WorkerPoolTest, ResultsComeBackInJobOrderWhateverFinishesFirst) {
    std::vector<std::string> jobs = {"slow", "a", "b", "c", "d", "e", "f", "g"};
    std::vector<std::string> seen;
    ASSERT_TRUE(runInWorkers(jobs, shellWorkers(3), [&](size_t i, const JobResult& r) {
        EXPECT_EQ(i, seen.size());
        EXPECT_TRUE(r.finished);
        seen.push_back(r.text);
    }));
    std::vector<std::string> expected;
    for (auto& j : jobs) expected.push_back("got:" + j);
    EXPECT_EQ(seen, expected);
}

// A worker that dies (a crash, a sanitizer abort) costs its job only: the job is reported as
// unfinished with the reason, a new worker takes the rest.
TEST(WorkerPoolTest, AWorkerThatDiesLosesOnlyItsJob) {
    std::vector<std::string> jobs = {"a", "die", "b", "die", "c"};
    for (int workers : {1, 2}) {
        std::vector<JobResult> results;
        ASSERT_TRUE(runInWorkers(jobs, shellWorkers(workers), [&](size_t, const JobResult& r) { results.push_back(r); }));
        ASSERT_EQ(results.size(), jobs.size());
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i] == "die") {
                EXPECT_FALSE(results[i].finished);
                EXPECT_NE(results[i].text.find("signal 9"), std::string::npos) << results[i].text;
            } else {
                EXPECT_TRUE(results[i].finished);
                EXPECT_EQ(results[i].text, "got:" + jobs[i]);
            }
        }
    }
}

TEST(WorkerPoolTest, AProgramThatCannotStartLeavesTheJobsToTheCaller) {
    WorkerSetup missing{4, {}, "/nonexistent/douse-worker"};
    bool called = false;
    EXPECT_FALSE(runInWorkers({"a", "b"}, missing, [&](size_t, const JobResult&) { called = true; }));
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace douse::test
