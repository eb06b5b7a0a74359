#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/platform/Resources.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "game/play/Man.h"
#include "tests/game/play/PlayTestSupport.h"
#include "tests/game/tools/ToolTestSupport.h"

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

    LevelRunResult idle = runner.run("Section_1_1", {});
    EXPECT_FALSE(idle.won);
    EXPECT_FALSE(idle.exploded);  // no tap, no fuse
    EXPECT_GE(idle.levelTime, 20.0f);
}

TEST_F(LevelRunnerTest, WrongFirstTapOfLevelSixBlowsTheManUp) {
    LevelRunner runner(*engine);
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

RunTrace runAndTrace(LevelRunner& runner, const std::string& section, const std::string& scene) {
    std::string error;
    auto recording = HintBeanList::parse(Resources::loadText(hintResourcePath(section, scene)).value_or(""), error);
    EXPECT_TRUE(recording) << scene << ": " << error;
    LevelRunResult r = runner.run(scene, recording ? recording->hints : std::vector<HintBean>{});
    RunTrace trace{r.levelTime, r.timeUsed, {}};
    if (auto* man = GameObject::findObjectOfType<Man>(); man && man->link.get())
        trace.link = man->link.get()->transform().position();
    return trace;
}

// The physics of one level must not carry anything over from the levels played before it:
// the validator, the hints and the player all reach a level from somewhere else.
TEST_F(LevelRunnerTest, ALevelPlaysTheSameWhateverWasPlayedBefore) {
    LevelRunner runner(*engine);
    RunTrace fresh = runAndTrace(runner, "catapult", "catapult_8");
    runAndTrace(runner, "catapult", "catapult_1");
    runAndTrace(runner, "Section_1", "Section_1_4");
    RunTrace after = runAndTrace(runner, "catapult", "catapult_8");
    EXPECT_EQ(fresh.levelTime, after.levelTime);
    EXPECT_EQ(fresh.timeUsed, after.timeUsed);
    EXPECT_EQ(fresh.link.x, after.link.x);
    EXPECT_EQ(fresh.link.y, after.link.y);
}

// The physics world starts afresh with each level: a level with a balloon, a dryer and a thorn
// is sensitive enough to tell when it does not.
TEST_F(LevelRunnerTest, ALevelPlaysTheSameAfterAnotherLevel) {
    auto text = Resources::loadText(hintResourcePath("Section_1", "Section_1_10"));
    ASSERT_TRUE(text);
    std::string error;
    auto recording = HintBeanList::parse(*text, error);
    ASSERT_TRUE(recording) << error;
    LevelRunner runner(*engine);
    LevelRunResult first = runner.run("Section_1_10", recording->hints);
    runner.run("Section_1_6", {{1.0f, 1, -1}});
    LevelRunResult again = runner.run("Section_1_10", recording->hints);
    EXPECT_EQ(again.won, first.won);
    EXPECT_EQ(again.stars, first.stars);
    EXPECT_FLOAT_EQ(again.timeUsed, first.timeUsed);
    EXPECT_FLOAT_EQ(again.levelTime, first.levelTime);
}

// The first section's drag level: its recording holds the tap only, its solution script the drag.
TEST_F(LevelRunnerTest, SolutionScriptMustWinThreeStarsAndTapWhatTheRecordingTaps) {
    LevelManager::levelIndex = 6;
    LevelSolutionFiles files = LevelSolutionFiles::load("Section_1", "Section_1_7");
    ASSERT_TRUE(files.recording) << files.recordingError;
    ASSERT_TRUE(files.script) << files.scriptError;
    LevelRunner runner(*engine);
    std::string verdict;
    EXPECT_TRUE(checkSolutionScript(runner, "Section_1_7", files, verdict)) << verdict;
    EXPECT_FALSE(runner.run("Section_1_7", files.recording->hints).won);  // no drag, no win

    LevelSolutionFiles wrongTime = files;
    wrongTime.recording->hints[0].time += 0.5f;
    verdict.clear();
    EXPECT_FALSE(checkSolutionScript(runner, "Section_1_7", wrongTime, verdict));
    EXPECT_NE(verdict.find("taps differ from the recording: tap 0 comes at 1.000 s"), std::string::npos) << verdict;

    LevelSolutionFiles noDrag = files;
    std::erase_if(noDrag.script->actions, [](const ScriptAction& a) { return a.kind != ScriptAction::Kind::TapObject; });
    verdict.clear();
    EXPECT_FALSE(checkSolutionScript(runner, "Section_1_7", noDrag, verdict));
    EXPECT_NE(verdict.find("solution script not won"), std::string::npos) << verdict;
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
    auto again = HintBeanList::parse(list->toJson(), error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->hints[1].index, -1);
    for (const char* bad : {"[]", "{\"hints\": 3}", "{\"hints\": [{\"time\": \"soon\"}]}",
                            "{\"hints\": [{\"index\": 1.5}]}", "not json"}) {
        EXPECT_FALSE(HintBeanList::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// The whole catalogue is checked by the test script; here a tap level, a drag level and a
// level that does not exist show the report's form and the exit code, the same whether the
// levels run in one process or spread over several.
TEST(LevelValidatorRunTest, PrintsALinePerLevelAndASummary) {
    TempDir dir("validator-run");
    auto content = contentWithSections(dir,
        "{\"unlockStarCount\": 0, \"name\": \"Section_1\", \"sceneName\": [1, 7]}\n"
        "{\"unlockStarCount\": 0, \"name\": \"nosuch\", \"sceneName\": [1]}\n");
    std::string args = "--resources '" + content.string() + "' --validate-levels";
    CommandResult serial = runDouse(args + " --jobs 1", "2>/dev/null");
    std::istringstream lines(serial.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);) all.push_back(line);
    ASSERT_EQ(all.size(), 4u) << serial.out;
    EXPECT_EQ(all[0].rfind("Section_1_1: ok: won, 3 stars, ", 0), 0u) << all[0];
    EXPECT_NE(all[0].find("without taps not won"), std::string::npos) << all[0];
    EXPECT_EQ(all[1].rfind("Section_1_7: ok: solution script won, 3 stars", 0), 0u) << all[1];
    EXPECT_EQ(all[2].rfind("nosuch_1: FAILED: ", 0), 0u) << all[2];
    EXPECT_EQ(all[3], "2 passed, 1 failed");
    EXPECT_EQ(serial.exitCode, 1);

    CommandResult spread = runDouse(args + " --jobs 3", "2>'" + (dir / "timing.txt").string() + "'");
    EXPECT_EQ(spread.out, serial.out);
    EXPECT_EQ(spread.exitCode, serial.exitCode);
    std::string timing = readFile(dir / "timing.txt");
    EXPECT_NE(timing.find("validated 3 levels in "), std::string::npos) << timing;
    EXPECT_NE(timing.find(" with 3 processes: "), std::string::npos) << timing;
}

}  // namespace
}  // namespace douse::test
