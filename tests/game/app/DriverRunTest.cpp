/*
 * Runs the built game as a separate process and judges it from outside, by its exit code, its
 * error output and the state it dumps. Each test gets its own temporary directory for scripts,
 * saves and dumps, which is removed before and after use. The tests cover repeatable runs, the
 * exit code for bad input, and the hint button of a level started by name.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs the built game binary headless and returns its exit code.
int runDouse(const std::string& args, const fs::path& stderrFile) {
    // The command goes through the shell. The binary and the error file are quoted here, but args
    // is inserted as it is, so callers must quote their own paths, and no path may contain a
    // single quote. Each run overwrites the error file.
    std::string cmd = std::string("'") + DOUSE_BINARY + "' --headless " + args + " 2>'" + stderrFile.string() + "'";
    int status = std::system(cmd.c_str());
    // When there is no normal exit status the result is -1, which matches none of the codes
    // expected below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using douse::test::readFile;

class DriverRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run at the same time out of
        // each other's files.
        dir = fs::temp_directory_path() / ("douse-driver-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // a child process reads it. The parent directory must already exist.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    fs::path dir;
};

}  // namespace

TEST_F(DriverRunTest, SameInputsGiveAByteIdenticalDump) {
    fs::path script = write("s.jsonl",
                            "{\"frame\": 10, \"tap\": [540, 960]}\n"
                            "{\"frame\": 20, \"press\": [100, 200]}\n"
                            "{\"frame\": 25, \"move\": [300, 200]}\n"
                            "{\"frame\": 30, \"release\": [300, 200]}\n"
                            "{\"frame\": 40, \"key\": \"back\"}\n"
                            "{\"frame\": 50, \"background\": 61}\n"
                            "{\"frame\": 60, \"clock\": 86400}\n");
    for (const char* run : {"a", "b"}) {
        // Each run has a data directory of its own, so the second cannot pick up a save left by
        // the first.
        fs::path data = dir / (std::string("data-") + run);
        std::string args = "--frames 180 --clock 1700000000 --script '" + script.string() + "' --data-dir '" +
                           data.string() + "' --dump-state '" + (dir / (std::string(run) + ".json")).string() + "'";
        ASSERT_EQ(runDouse(args, dir / "err.txt"), 0) << readFile(dir / "err.txt");
    }
    std::string a = readFile(dir / "a.json"), b = readFile(dir / "b.json");
    // Two empty dumps would also be equal, hence this check; the frame number below shows that the
    // run reached its end.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\"frame\": 180"), std::string::npos);
}

TEST_F(DriverRunTest, BadInputExitsWithCodeTwoAndAMessage) {
    fs::path script = write("bad.jsonl", "{\"frame\": 1, \"tap\": [1, 2]}\n{\"frame\": \"x\"}\n");
    EXPECT_EQ(runDouse("--script '" + script.string() + "'", dir / "err.txt"), 2);
    // Only the file name and what follows are matched, as the directory differs from run to run.
    EXPECT_NE(readFile(dir / "err.txt").find("bad.jsonl:2: \"frame\" must be a whole number from 0"), std::string::npos);
    EXPECT_EQ(runDouse("--frames many", dir / "err.txt"), 2);
    EXPECT_NE(readFile(dir / "err.txt").find("--frames expects a whole number"), std::string::npos);
    EXPECT_EQ(runDouse("--no-such-flag", dir / "err.txt"), 2);
}

// A level started by name is placed in its section as from the level screen, so its hint
// button works as the player's does: the last hint is spent, the level replays its hint and
// the dump says the button now offers the skip.
TEST_F(DriverRunTest, ALevelStartedByNameSpendsAHintAndOffersTheSkip) {
    fs::path data = dir / "data";
    fs::create_directories(data);
    // One hint is left, so the single tap at frame 30 takes HintCount from 1 to 0, and the
    // remaining 210 frames give the replayed hint time to start.
    write("data/prefs.json",
          "{\"version\": 1, \"entries\": {\"LevelPassed\": {\"int\": 6}, \"HintCount\": {\"int\": 1}, "
          "\"DailyRewardClaimCount\": {\"int\": 16}}}\n");
    fs::path script = write("hint.jsonl", "{\"frame\": 30, \"tapObject\": \"GameController/hud/hint\"}\n");
    std::string args = "--scene Section_1_3 --frames 240 --script '" + script.string() + "' --data-dir '" +
                       data.string() + "' --dump-state '" + (dir / "d.json").string() + "'";
    ASSERT_EQ(runDouse(args, dir / "err.txt"), 0) << readFile(dir / "err.txt");
    std::string dump = readFile(dir / "d.json");
    EXPECT_NE(dump.find("\"status\": \"skip\""), std::string::npos) << dump.substr(dump.find("hintButton"));
    EXPECT_NE(dump.find("\"running\": true"), std::string::npos);
    // The line break and indentation are part of the match, so that the value found belongs to
    // HintCount and not to another entry.
    EXPECT_NE(dump.find("\"HintCount\": {\n      \"type\": \"int\",\n      \"value\": 0"), std::string::npos);
}
