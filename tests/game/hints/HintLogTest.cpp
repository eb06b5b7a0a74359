/*
 * Feeds hand-written log text to hintlog::read and checks the takes and problems it returns, then
 * checks which take lastTake picks for a level. A level line opens a take, step lines fill it, and
 * a generator line completes the balloon step before it. Takes are compared as short strings, so
 * their order, level names and steps are all checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hints/HintLog.h"

namespace douse::test {
namespace {

std::string steps(const hintlog::Take& take) {
    std::string out;
    for (const HintBean& b : take.recording.hints)
        out += (out.empty() ? "" : " ") + std::to_string(b.index) + "@" + hintlog::stepLine(0, b.time).substr(11) +
               (b.indexBalloonGen >= 0 ? "g" + std::to_string(b.indexBalloonGen) : "");
    return out;
}

TEST(HintLogTest, ReadsTakesOfEachLevelFromTheRecorderLinesAndPassesOverTheRest) {
    struct Case {
        const char* name;
        std::string log;
        std::vector<std::string> takes;  // "level: steps"
        // A problem need not cost the step: the balloon step without its generator line stays in
        // the take and still counts as one.
        size_t problems;
    } cases[] = {
        {"the game's own log",
         "[error] DialogController: no dialog template\n"
         "[error] hint recorder: level Section_1_7\n"
         "[error] 查找balloon出错!\n"
         "[error] zph:hint:2:4.25\r\n"
         "[error] zph:hint:0:7\n",
         {"Section_1_7: 2@4.25 0@7"}, 0},
        {"a balloon and a second level",
         "hint recorder: level fall_3\nzph:hint:-1:1.5\nhint recorder: balloon of generator 1\n"
         "hint recorder: level fall_4\nI/Unity: zph:hint:3:0.25\n",
         {"fall_3: -1@1.5g1", "fall_4: 3@0.25"}, 0},
        {"steps before any level line", "zph:hint:1:2\n", {": 1@2"}, 0},
        {"a retry makes a new take", "hint recorder: level a\nzph:hint:0:1\nhint recorder: level a\nzph:hint:0:2",
         {"a: 0@1", "a: 0@2"}, 0},
        {"damaged lines are reported and skipped",
         "hint recorder: level a\nzph:hint:x:1\nzph:hint:2\nzph:hint:1:-3\nzph:hint:999999:1\nzph:hint:1:nan\n"
         "zph:hint:0:1.5\nhint recorder: balloon of generator 0\nhint recorder: level \n"
         // Past the recording's limit of 3600 s: a take holding it would be a file the game refuses.
         "zph:hint:3:4125\n",
         {"a: 0@1.5"}, 7},
        {"a balloon step that lost its generator line", "hint recorder: level b\nzph:hint:-1:1\n", {"b: -1@1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const hintlog::Reading r = hintlog::read(c.log);
        std::vector<std::string> takes;
        for (const auto& t : r.takes) takes.push_back(t.level + ": " + steps(t));
        EXPECT_EQ(takes, c.takes);
        EXPECT_EQ(r.problems.size(), c.problems) << ::testing::PrintToString(r.problems);
    }
}

TEST(HintLogTest, TheLastTakeOfTheLevelThatHoldsAStepIsTaken) {
    const hintlog::Reading r = hintlog::read(
        "hint recorder: level a\nzph:hint:0:1\n"
        "hint recorder: level b\nzph:hint:5:1\n"
        "hint recorder: level a\nzph:hint:1:2\nzph:hint:2:3\n"
        "hint recorder: level a\n");  // a take without a step (a line left over) is no take
    // Log lines count from 1, so the chosen take spans its level line, 5, to its last step, 7. An
    // empty level name matches any level, and an unknown one gives null.
    ASSERT_NE(hintlog::lastTake(r, "a"), nullptr);
    EXPECT_EQ(steps(*hintlog::lastTake(r, "a")), "1@2 2@3");
    EXPECT_EQ(hintlog::lastTake(r, "a")->firstLine, 5);
    EXPECT_EQ(hintlog::lastTake(r, "a")->lastLine, 7);
    EXPECT_EQ(steps(*hintlog::lastTake(r, "")), "1@2 2@3");
    EXPECT_EQ(steps(*hintlog::lastTake(r, "b")), "5@1");
    EXPECT_EQ(hintlog::lastTake(r, "c"), nullptr);
}

}  // namespace
}  // namespace douse::test
