/*
 * Checks the level tools in two ways: compareTaps is called directly, while the level check, the
 * hint recorder and the log converter are run as douse commands and judged by exit code, printed
 * text and written files. Tests that need their own scene build a small content tree in a
 * temporary directory, with scenes under Scenes and recordings under Hints/Release in a folder
 * named after the section. In the failures shown here, exit code 1 means that a level or log did
 * not pass, and 2 that required options were absent.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/tools/LevelCheck.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace douse::test {
namespace {

TEST(CompareTapsTest, SameObjectsInOrderWithinTheTolerance) {
    // Each entry is a time in seconds, an object index and a balloon generator index; -1 marks the
    // index that is not used, so the second tap is on the balloon of generator 0.
    std::vector<HintBean> recording = {{1.0f, 0, -1}, {3.0f, -1, 0}};
    struct Case {
        std::vector<HintBean> taps;
        const char* expected;  // fragment of the difference, "" when equal
    } cases[] = {
        {{{1.02f, 0, -1}, {2.97f, -1, 0}}, ""},
        {{{1.0f, 1, -1}, {3.0f, -1, 0}}, "tap 0 is on object 1"},
        {{{1.0f, 0, -1}, {3.0f, 2, -1}}, "the recording has the balloon of generator 0"},
        {{{1.0f, 0, -1}, {3.2f, -1, 0}}, "tap 1 comes at 3.200 s, the recording at 3.000 s"},
        {{{1.0f, 0, -1}}, "1 taps, the recording has 2"},
    };
    // The equal case is 0.02 s and 0.03 s off and must pass, while 3.2 s against 3.0 s must be
    // reported, so the tolerance has to lie between 0.03 s and 0.2 s.
    for (const Case& c : cases) {
        std::string diff = compareTaps(recording, c.taps);
        // The empty case needs an exact comparison: searching for "" succeeds in any string, so
        // the find below would accept a reported difference.
        if (!*c.expected) EXPECT_EQ(diff, "");
        else EXPECT_NE(diff.find(c.expected), std::string::npos) << diff;
    }
}

TEST(CheckLevelRunTest, AShippedLevelByNameIsFine) {
    CommandResult r = runDouse("--check-level Section_1_1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (const char* part : {"catalogue: section Section_1, level 1", "references: ok", "won, 3 stars",
                             "fuse time used", "level time", "without taps: not won"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    // The verdict has to be the very end of the output; a plain search for "ok" would already be
    // satisfied by the "references: ok" line.
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "ok\n");
}

// Values that would reach Box2D's assertions (and abort the game) or overflow are named instead.
TEST(CheckLevelRunTest, ABrokenSceneFileIsNamed) {
    // One innermost object wrapped 40 times makes 41 nested objects, well past the limit of 32
    // that the message names.
    std::string deep = R"({"name": "n"})";
    for (int i = 0; i < 40; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    struct Case {
        std::string sprites;  // the "sprites" object
        const char* named;    // in the message
    };
    // The cases cover different ways to be refused: a wrong type, 3.5e38 which is just above the
    // largest float (about 3.4e38), finite numbers outside the allowed range such as -40000, the
    // smallest 32-bit integer, and nesting depth.
    const Case cases[] = {
        {R"({"name": "sprites", "components": [{"type": "Rigidbody2D", "mass": "heavy"}]})", "field \"mass\": expected a number"},
        {R"({"name": "sprites", "components": [{"type": "Rigidbody2D", "mass": 3.5e38}]})", "field \"mass\": number out of range"},
        {R"({"name": "sprites", "position": [3.5e38, 0]})", "field \"position\": number out of range"},
        {R"({"name": "sprites", "position": [0, -40000]})", "field \"position\": -40000 is out of range (-10000 to 10000)"},
        {R"({"name": "sprites", "components": [{"type": "BoxCollider2D", "size": [1e20, 1]}]})", "field \"size\""},
        {R"({"name": "sprites", "components": [{"type": "BoxCollider2D", "offset": [360000, 0]}]})",
         "field \"offset\": 360000 is out of range"},
        {R"({"name": "sprites", "components": [{"type": "FailDetector", "clickableCount": -2147483648}]})",
         "field \"clickableCount\""},
        {deep, "objects nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        TempDir dir("check");
        // The file bears the name of a shipped level, so finding its full path in the message
        // below shows that this copy was read and not the shipped one.
        auto file = dir.path() / "Scenes" / "Section_1_1.json";
        writeFile(file, R"({"objects": [)" + c.sprites + "]}");
        CommandResult r = runDouse("--check-level '" + file.string() + "'");
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find("FAILED to load"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
    }
}

// A scene file outside the catalogue, lacking what a level needs, with a recording beside it
// (in its own content folder) that names objects it does not have.
TEST(CheckLevelRunTest, MissingObjectsAndStepsOutOfRangeAreListed) {
    // The section is derived from the file name: draft_2 gives "draft", and the recording is
    // therefore looked for in Hints/Release/draft.
    TempDir dir("check");
    auto file = dir.path() / "Scenes" / "draft_2.json";
    writeFile(file, R"({"objects": [{"name": "sprites", "children": [
                          {"name": "plank", "tag": "clickable", "components": [{"type": "BoxCollider2D"}]}]}]})");
    // Steps count from 0. Step 0 is valid, as the scene has one tappable plank at index 0; step 1
    // asks for index 4 and step 2 for a balloon generator, of which there are none, so exactly
    // these two are expected in the list.
    writeFile(dir.path() / "Hints" / "Release" / "draft" / "draft_2.json",
              R"({"hints": [{"time": 1, "index": 0, "indexBalloonGen": -1}, {"time": 2, "index": 4, "indexBalloonGen": -1},
                            {"time": 3, "index": -1, "indexBalloonGen": 0}]})");
    CommandResult r = runDouse("--check-level '" + file.string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    for (const char* part : {"assuming section \"draft\"", "no Man", "no way to win", "no ClickDismiss",
                             "no GameController", "no HintHelpter", "no fail detector",
                             "step 1: index 4 is outside the 1 tappable objects",
                             "step 2: indexBalloonGen 0 is outside the 0 balloon generators"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 7), "FAILED\n");
}

// The worked example of docs/level-design.md, as printed there: its scene and its recording pass.
TEST(CheckLevelRunTest, TheLevelDesignGuidesExamplePasses) {
    // Going up two levels from tests/fixtures reaches the source root, which holds the docs
    // folder.
    auto source = std::filesystem::path(DOUSE_TEST_FIXTURES).parent_path().parent_path();  // tests/fixtures
    std::ifstream in(source / "docs" / "level-design.md");
    std::string doc((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(doc.empty());
    std::vector<std::string> blocks;
    // The opening fence with its newline is 8 characters long. With a fence at 100 and its closing
    // fence at 150, the block is the 42 characters from 108, and the search resumes at 153, behind
    // the closing fence.
    for (size_t at = 0; (at = doc.find("```json\n", at)) != std::string::npos;) {
        size_t end = doc.find("```", at + 8);
        blocks.push_back(doc.substr(at + 8, end - at - 8));
        at = end + 3;
    }
    // The guide's first JSON block must be the scene and the second its recording; further blocks
    // are ignored, but putting one before these two would break the test.
    ASSERT_GE(blocks.size(), 2u);
    TempDir dir("guide");
    auto scene = dir.path() / "content" / "Scenes" / "garden_1.json";
    writeFile(scene, blocks[0]);
    writeFile(dir.path() / "content" / "Hints" / "Release" / "garden" / "garden_1.json", blocks[1]);
    CommandResult r = runDouse("--check-level '" + scene.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("won, 3 stars"), std::string::npos) << r.out;
}

TEST(RecordHintRunTest, WritesTheScriptsTapsInTheRecordingFormat) {
    TempDir dir("record");
    auto script = dir.path() / "s.txt";
    writeFile(script, "{\"frame\": 59, \"tapObject\": \"sprites/plank\"}\n");
    auto out = dir.path() / "rec.json";
    CommandResult r = runDouse("--record-hint --scene Section_1_1 --script '" + script.string() + "' --out '" +
                               out.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("recorded 1 tap; the run won, 3 stars"), std::string::npos) << r.out;
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    // The file is read back through the parser for its values, and its raw text is searched below
    // because the parsed float cannot show that the time was written as 1.0 and not as 1.
    auto list = HintBeanList::parse(text, error);
    ASSERT_TRUE(list) << error << text;
    ASSERT_EQ(list->hints.size(), 1u);
    EXPECT_EQ(list->hints[0].index, 0);
    EXPECT_EQ(list->hints[0].indexBalloonGen, -1);
    EXPECT_FLOAT_EQ(list->hints[0].time, 1.0f);  // the press lands in frame 60, which ends at 1 s
    EXPECT_NE(text.find("\"time\": 1.0"), std::string::npos) << text;

    CommandResult bad = runDouse("--record-hint --scene Section_1_1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.out.find("needs --scene SCENE and --script FILE"), std::string::npos) << bad.out;
}

// A designer's take played with the recorder on lands in the game's log; the log gives the same
// recording back.
TEST(RecordHintRunTest, HintFromLogTurnsTheRecordersLinesBackIntoTheRecording) {
    TempDir dir("hint-from-log");
    // Both takes use the same data directory, so their lines end up in the same douse.log, and the
    // second must not erase the first.
    const std::string data = (dir.path() / "data").string();
    auto script = dir.path() / "s.txt";
    writeFile(script, "{\"frame\": 59, \"tapObject\": \"sprites/plank\"}\n");
    auto recorded = dir.path() / "recorded.json", fromLog = dir.path() / "from-log.json";
    for (int take = 0; take < 2; ++take)  // two takes in one log: the last one counts
        ASSERT_EQ(runDouse("--data-dir '" + data + "' --record-hint --scene Section_1_1 --script '" + script.string() +
                           "' --out '" + recorded.string() + "'")
                      .exitCode,
                  0);
    const std::string log = data + "/douse.log";
    CommandResult r = runDouse("--hint-from-log '" + log + "' --scene Section_1_1 --out '" + fromLog.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("Section_1_1, 1 tap (the last of 2 takes)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("check it with: douse --check-level Section_1_1"), std::string::npos) << r.out;
    // Compares the two files as whole texts, so the formatting has to match as well as the taps.
    EXPECT_EQ(readFile(fromLog), readFile(recorded));

    // The log exists but holds takes of Section_1_1 alone, so asking for another scene must fail
    // rather than convert the wrong take.
    CommandResult none = runDouse("--hint-from-log '" + log + "' --scene Section_1_2");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.out.find("holds no recorded taps of Section_1_2"), std::string::npos) << none.out;
    EXPECT_EQ(runDouse("--hint-from-log '" + (dir.path() / "missing.log").string() + "'").exitCode, 1);
}

}  // namespace
}  // namespace douse::test
