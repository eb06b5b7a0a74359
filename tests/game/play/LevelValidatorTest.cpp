/*
 * Plays real levels through LevelRunner with recorded, wrong or missing taps, checks the recording
 * parser by itself, and runs the game binary's level validation as a child process. The level
 * tests load a recording's text, parse it into hints and pass those to a runner built on the
 * fixture's engine, then assert on the returned result. Where the result is not enough, the man is
 * looked up in the scene that the run leaves loaded.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "game/play/Man.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class LevelRunnerTest : public PlayTest {};

TEST_F(LevelRunnerTest, RecordingWinsTheFirstLevelAndDoingNothingDoesNot) {
    auto text = Resources::loadText(hintResourcePath("Section_1", "Section_1_1"));
    ASSERT_TRUE(text);
    std::string error;
    auto recording = HintBeanList::parse(*text, error);
    ASSERT_TRUE(recording) << error;
    LevelRunner runner(*engine);
    LevelRunResult solved = runner.run("Section_1_1", recording->hints);
    EXPECT_TRUE(solved.won);
    EXPECT_EQ(solved.stars, 3);
    EXPECT_EQ(solved.taps, 1);
    EXPECT_TRUE(solved.problem.empty()) << solved.problem;
    EXPECT_GT(solved.timeUsed, 0.0f);

    // The same runner plays on after a win, so a win or taps carried over from the first run would
    // show here.
    LevelRunResult idle = runner.run("Section_1_1", {});
    EXPECT_FALSE(idle.won);
    EXPECT_FALSE(idle.exploded);  // no tap, no fuse
    EXPECT_GE(idle.levelTime, 20.0f);
}

TEST_F(LevelRunnerTest, WrongFirstTapOfLevelSixBlowsTheManUp) {
    LevelRunner runner(*engine);
    // The braces fill time, index and indexBalloonGen: tappable object 1 is tapped at 1 s.
    LevelRunResult r = runner.run("Section_1_6", {{1.0f, 1, -1}});  // the perch before the lid
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.exploded);
}

// What a run leaves behind: when it ended and where the man's body came to be, to the bit.
struct RunTrace {
    float levelTime = 0, timeUsed = 0;
    Vec2 link;
    bool operator==(const RunTrace&) const = default;
};

// ASSERT macros need a void function, so a recording that does not parse is reported with EXPECT
// and the level is then run without taps.
RunTrace runAndTrace(LevelRunner& runner, const std::string& section, const std::string& scene) {
    std::string error;
    auto recording = HintBeanList::parse(Resources::loadText(hintResourcePath(section, scene)).value_or(""), error);
    EXPECT_TRUE(recording) << scene << ": " << error;
    LevelRunResult r = runner.run(scene, recording ? recording->hints : std::vector<HintBean>{});
    RunTrace trace{r.levelTime, r.timeUsed, {}};
    // Without a man or a linked body, link keeps its default value.
    if (auto* man = GameObject::findObjectOfType<Man>(); man && man->link.get())
        trace.link = man->link.get()->transform().position();
    return trace;
}

// The physics of one level must not carry anything over from the levels played before it:
// the validator, the hints and the player all reach a level from somewhere else.
TEST_F(LevelRunnerTest, ALevelPlaysTheSameWhateverWasPlayedBefore) {
    LevelRunner runner(*engine);
    RunTrace fresh = runAndTrace(runner, "catapult", "catapult_8");
    // The results of these two runs are dropped; they only put another level of the same section
    // and one of a different section between the compared runs.
    runAndTrace(runner, "catapult", "catapult_1");
    runAndTrace(runner, "Section_1", "Section_1_4");
    RunTrace after = runAndTrace(runner, "catapult", "catapult_8");
    // Exact equality is intended: a tolerance would hide small drift carried over in the physics.
    EXPECT_EQ(fresh.levelTime, after.levelTime);
    EXPECT_EQ(fresh.timeUsed, after.timeUsed);
    EXPECT_EQ(fresh.link.x, after.link.x);
    EXPECT_EQ(fresh.link.y, after.link.y);
}

TEST_F(LevelRunnerTest, StepNamingNoObjectIsReported) {
    LevelRunner runner(*engine);
    LevelRunResult r = runner.run("Section_1_1", {{0.5f, 7, -1}});
    EXPECT_FALSE(r.won);
    EXPECT_NE(r.problem.find("no tappable object 7"), std::string::npos) << r.problem;
}

TEST(HintBeanListTest, ParsesTheRecordingFormatAndRejectsOthers) {
    std::string error;
    auto list = HintBeanList::parse(R"({"hints": [{"time": 1.5, "index": 2, "indexBalloonGen": -1},
                                                  {"time": 4, "index": -1, "indexBalloonGen": 0}]})", error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->hints.size(), 2u);
    EXPECT_FLOAT_EQ(list->hints[0].time, 1.5f);
    EXPECT_EQ(list->hints[0].index, 2);
    EXPECT_EQ(list->hints[1].indexBalloonGen, 0);
    // Writing the list out and parsing it again must keep the -1 of the balloon step.
    auto again = HintBeanList::parse(list->toJson(), error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->hints[1].index, -1);
    // In turn: a top-level array, hints that are no array, a time that is no number, a fractional
    // index, and text that is no JSON.
    for (const char* bad : {"[]", "{\"hints\": 3}", "{\"hints\": [{\"time\": \"soon\"}]}",
                            "{\"hints\": [{\"index\": 1.5}]}", "not json"}) {
        EXPECT_FALSE(HintBeanList::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// The command itself: one line per level, the first section's all won, and the summary last.
TEST(LevelValidatorRunTest, PrintsALinePerLevelAndASummary) {
    // The single quotes keep a binary path with spaces in one piece for the shell.
    std::string cmd = std::string("'") + DOUSE_BINARY + "' --validate-levels 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    // A line longer than the buffer arrives in pieces; they are joined in out and split into lines
    // only afterwards.
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) out += buf;
    int status = pclose(pipe);
    std::istringstream lines(out);
    std::string line, last;
    int firstSection = 0, failed = 0;
    while (std::getline(lines, line)) {
        last = line;
        if (line.rfind("Section_1_", 0) == 0) {
            ++firstSection;
            EXPECT_NE(line.find(": ok: won, "), std::string::npos) << line;
            EXPECT_NE(line.find("without taps not won"), std::string::npos) << line;
        }
        if (line.find(": FAILED") != std::string::npos) ++failed;
    }
    // Without this minimum, output with no first-section lines would pass the loop's checks
    // unnoticed.
    EXPECT_GE(firstSection, 8);
    std::smatch m;
    // regex_match must cover the whole line; "40 passed, 2 failed" gives m[2] = "2". Stopping here
    // on a mismatch keeps stoi from reading an empty group.
    ASSERT_TRUE(std::regex_match(last, m, std::regex(R"((\d+) passed, (\d+) failed)"))) << last;
    EXPECT_EQ(std::stoi(m[2]), failed);
    // The exit code says only whether something failed: three failed levels still give 1.
    EXPECT_EQ(WEXITSTATUS(status), failed ? 1 : 0);
}

}  // namespace
}  // namespace douse::test
