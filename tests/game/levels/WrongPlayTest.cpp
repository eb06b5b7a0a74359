/*
 * Plays known losing sequences of input through the level runner and expects each attempt to end
 * without a win and before its deadline. The plays are read from JSON files while gtest registers
 * its parameters, so every play in a file that parses becomes a test of its own, named after its
 * level and position in the file. The remaining tests cover what this relies on: the check that
 * judges a run and words its verdict, and the parser that turns the JSON into plays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/scene/GameObject.h"
#include "game/flow/LevelManager.h"
#include "game/play/TimeLimit.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelRunner.h"
#include "game/tools/WrongPlays.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// A wrong way to play a level, after which it can no longer be won: the attempt must end by the
// retry countdown or the man blowing up, soon, never by leaving the player to watch a man who
// cannot be saved until the fuse runs out. The plays are the levels' own
// (content/Hints/WrongPlays/<section>/<scene>.json), which the level validator checks too.
struct LevelWrongPlay {
    std::string scene;
    WrongPlay play;
    // Position in the level's file, counted from 0; it keeps the test names of one level's plays
    // apart.
    int number = 0;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelWrongPlay.
void PrintTo(const LevelWrongPlay& p, std::ostream* os) { *os << p.scene << ": " << p.play.what; }

// Runs before any test body, so it can use the file system but not the engine that the fixture
// provides.
std::vector<LevelWrongPlay> shippedWrongPlays() {
    namespace fs = std::filesystem;
    std::vector<LevelWrongPlay> all;
    fs::path root = fs::path(DOUSE_BUILT_CONTENT) / "Hints" / "WrongPlays";
    std::vector<fs::path> files;
    // Iterating over a directory that does not exist would throw; here it just gives no plays.
    if (fs::is_directory(root))
        for (auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the tests in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string error;
        auto list = WrongPlayList::parse(Files::readAllText(file).value_or(""), file.string(), error);
        EXPECT_TRUE(list) << error;
        // A malformed file is reported above and skipped, so the plays of the other files still
        // become tests.
        if (!list) continue;
        for (size_t i = 0; i < list->plays.size(); ++i)
            all.push_back({file.stem().string(), list->plays[i], static_cast<int>(i)});
    }
    return all;
}

class WrongPlayTest : public PlayTest, public ::testing::WithParamInterface<LevelWrongPlay> {};

TEST_P(WrongPlayTest, EndsTheAttemptSoon) {
    const LevelWrongPlay& p = GetParam();
    placeLevel(p.scene);
    // The level is loaded here only to read its own time limit, which the check needs as an
    // argument.
    ASSERT_TRUE(engine->scenes().loadSceneNow(p.scene));
    auto* limit = GameObject::findObjectOfType<TimeLimit>();
    ASSERT_NE(limit, nullptr);
    LevelRunner runner(*engine);
    std::string line;
    LevelRunResult r;
    EXPECT_TRUE(checkWrongPlay(runner, p.scene, p.play, limit->total(), line, &r)) << line;
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.retryShown || r.exploded) << "nothing ended the attempt after " << r.levelTime << " s";
}

INSTANTIATE_TEST_SUITE_P(Levels, WrongPlayTest, ::testing::ValuesIn(shippedWrongPlays()),
                         [](const ::testing::TestParamInfo<LevelWrongPlay>& info) {
                             // gtest needs unique names made of letters, digits and underscores:
                             // the second play in fall_7.json becomes fall_7_1.
                             return info.param.scene + "_" + std::to_string(info.param.number);
                         });

class WrongPlayCheckTest : public PlayTest {};

// The check itself: a play that wins, or ends later than it may, or never ends, is a failure
// that says which.
TEST_F(WrongPlayCheckTest, AWinALateEndAndNoEndAreFailures) {
    placeLevel("Section_1_6");
    LevelRunner runner(*engine);
    struct Case {
        WrongPlay play;
        bool ok;
        // A fragment the verdict must contain, so a case cannot fail for the wrong reason. The
        // first two cases make the same tap and differ only in the deadline: 20 s passes, 1.5 s
        // does not.
        const char* says;
    } cases[] = {
        {{"the perch before the lid", {{1.0f, 2, -1}}, {}, 20.0f}, true, "exploded after"},
        {{"the perch before the lid, too soon", {{1.0f, 2, -1}}, {}, 1.5f}, false, "later than 1.5 s"},
        {{"the solution", {{1.0f, 1, -1}, {1.85f, 0, -1}}, {}, {}}, false, "FAILED: it wins"},
        {{"nothing at all", {}, {}, 8.0f}, false, "nothing ended it within 8.0 s"},
    };
    for (const Case& c : cases) {
        std::string line;
        EXPECT_EQ(checkWrongPlay(runner, "Section_1_6", c.play, 30, line), c.ok) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        // rfind from position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(line.rfind("wrong play \"" + c.play.what + "\": ", 0), 0u) << line;
    }
}

TEST(WrongPlayListTest, ReadsTapsAndScriptsAndNamesWhatIsWrong) {
    std::string error;
    auto list = WrongPlayList::parse(R"({"wrongPlays": [
        {"what": "too early", "hints": [{"time": 1, "index": 2}], "endsWithin": 9},
        {"what": "a short drag", "script": [{"frame": 30, "press": [751, 1460]}, {"frame": 32, "release": [751, 1440]}]}]})",
                                     "w.json", error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->plays.size(), 2u);
    EXPECT_EQ(list->plays[0].taps[0].index, 2);
    // The JSON gives no such index, so the parser must fill in -1.
    EXPECT_EQ(list->plays[0].taps[0].indexBalloonGen, -1);
    EXPECT_FLOAT_EQ(*list->plays[0].endsWithin, 9);
    ASSERT_TRUE(list->plays[1].script);
    EXPECT_EQ(list->plays[1].script->actions.size(), 2u);
    // A missing deadline stays unset, so the check can tell it from a given one.
    EXPECT_FALSE(list->plays[1].endsWithin);
    // Each text breaks one rule. The last misspells a field: it must be refused, or a typo would
    // silently drop the deadline.
    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {R"({"plays": []})", "expected {\"wrongPlays\""},
        {R"({"wrongPlays": [{"hints": []}]})", "wrong play 0: \"what\""},
        {R"({"wrongPlays": [{"what": "x"}]})", "either \"hints\""},
        {R"({"wrongPlays": [{"what": "x", "hints": [{"time": "soon"}]}]})", "\"time\" must be a number"},
        {R"({"wrongPlays": [{"what": "x", "script": [{"frame": -1, "tap": [1, 1]}]}]})", "\"frame\""},
        {R"({"wrongPlays": [{"what": "x", "hints": [], "endsWithin": -3}]})", "\"endsWithin\""},
        {R"({"wrongPlays": [{"what": "x", "hints": [], "ends": 3}]})", "unknown field \"ends\""},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(WrongPlayList::parse(b.text, "w.json", error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
        EXPECT_EQ(error.rfind("w.json", 0), 0u) << error;
    }
    // The 100000 brackets are never closed, so the exact message below shows that parsing stops at
    // the depth limit, not at the end of the text.
    const std::string deep = R"({"wrongPlays": [{"what": "x", "hints": )" + std::string(100000, '[');
    EXPECT_FALSE(WrongPlayList::parse(deep, "w.json", error));
    EXPECT_EQ(error, "w.json: bad JSON: nested deeper than 100 levels");
}

}  // namespace
}  // namespace douse::test
