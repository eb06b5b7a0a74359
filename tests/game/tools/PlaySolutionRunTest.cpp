#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using douse::test::readFile;

// The game binary, headless, playing a level's solution; its exit code. Standard output and
// error go to files in `dir`, the state dump to dir/state.json.
int playSolution(const fs::path& dir, const std::string& args) {
    std::string cmd = std::string("'") + DOUSE_BINARY + "' --headless --play-solution --data-dir '" +
                      (dir / "data").string() + "' --dump-state '" + (dir / "state.json").string() + "' " + args +
                      " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A tap level plays its recording; a drag level plays its solution script (its recording alone
// does not win). Either way the game itself saves the stars, as when the player wins (with the
// result dialog, 2 s after the win: 480 frames leave room for both).
TEST(PlaySolutionRunTest, TheShippedSolutionWinsTheLevelInTheNormalGame) {
    struct Case {
        const char* scene;
        const char* played;   // what the first output line names
        const char* starKey;  // section 0, level index from 0
    };
    for (const Case& c : {Case{"Section_1_1", "Hints/Release/Section_1/Section_1_1.json", "levelStar_0_0"},
                          Case{"Section_1_7", "Hints/Solutions/Section_1/Section_1_7.txt", "levelStar_0_6"}}) {
        SCOPED_TRACE(c.scene);
        douse::test::TempDir dir{"play-solution"};
        ASSERT_EQ(playSolution(dir.path(), std::string("--scene ") + c.scene + " --frames 480"), 0)
            << readFile(dir.path() / "err.txt");
        std::string out = readFile(dir.path() / "out.txt");
        EXPECT_NE(out.find(std::string(c.scene) + ": playing " + c.played), std::string::npos) << out;
        EXPECT_NE(out.find(": won after "), std::string::npos) << out;
        EXPECT_EQ(out.find("problem"), std::string::npos) << out;

        auto state = nlohmann::json::parse(readFile(dir.path() / "state.json"));
        EXPECT_EQ(state["scene"], c.scene);  // won, not moved on
        EXPECT_EQ(state["frame"], 480);
        ASSERT_TRUE(state["prefs"].contains(c.starKey)) << state["prefs"].dump();
        EXPECT_EQ(state["prefs"][c.starKey]["value"], 3);
    }
}

TEST(PlaySolutionRunTest, WithoutALevelOrItsSolutionTheGameDoesNotStart) {
    douse::test::TempDir dir{"play-solution"};
    EXPECT_EQ(playSolution(dir.path(), "--frames 1"), 2);
    EXPECT_NE(readFile(dir.path() / "err.txt").find("--play-solution needs --scene LEVEL"), std::string::npos);
    EXPECT_EQ(playSolution(dir.path(), "--scene Home --frames 1"), 1);
    EXPECT_NE(readFile(dir.path() / "err.txt").find("Home has no solution to play"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "state.json"));
}

// The result dialog opens 2 s after the win and stores the result too; a game that ends (or is
// killed) in between must still have the win on disk. Section_1_1 is won after 101 frames.
TEST(PlaySolutionRunTest, AWinIsOnDiskBeforeTheResultDialogOpens) {
    douse::test::TempDir dir{"play-solution"};
    ASSERT_EQ(playSolution(dir.path(), "--scene Section_1_1 --frames 110"), 0) << readFile(dir.path() / "err.txt");
    auto state = nlohmann::json::parse(readFile(dir.path() / "state.json"));
    EXPECT_EQ(state.dump().find("DialogWin"), std::string::npos) << "the dialog is not open yet";
    auto saved = nlohmann::json::parse(readFile(dir.path() / "data" / "prefs.json"));
    EXPECT_EQ(saved["entries"]["levelStar_0_0"]["int"], 3);
    EXPECT_EQ(saved["entries"]["unlockLevel_0"]["int"], 1);
    EXPECT_EQ(saved["entries"]["LevelPassed"]["int"], 1);
}
