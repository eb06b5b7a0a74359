/*
 * Drives the game binary as a separate process and judges it from outside, by its exit code, the
 * JSON state dump and a screenshot. A test hands run() a script of JSON lines, one input per line
 * keyed by frame number. run() writes it to the temp directory, starts the game through the shell,
 * waits for it to end and parses the dump it left. The tests then look for dialog roots and the
 * time scale, so they see the state after the last frame and nothing in between.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// The real game, headless, in the dialog demo scene, driven by a script.
class DialogDemoRunTest : public ::testing::Test {
protected:
    // Runs the script for the frames and returns the state dump (null on failure).
    json run(const std::string& script, int frames, const std::string& extra = "") {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(dir / "script.jsonl") << script;
        fs::path dump = dir / "dump.json", err = dir / "err.txt";
        // Paths are put in single quotes for the shell, but extra goes in as it is, so a caller
        // must quote its own paths.
        std::string cmd = std::string("'") + DOUSE_BINARY + "' --headless --scene DialogDemo --frames " +
                          std::to_string(frames) + " --script '" + (dir / "script.jsonl").string() + "' --data-dir '" +
                          (dir / "data").string() + "' --dump-state '" + dump.string() + "' " + extra + " 2>'" +
                          err.string() + "'";
        int status = std::system(cmd.c_str());
        // WEXITSTATUS has a meaning only after a normal exit, hence WIFEXITED first. On failure
        // the game's stderr becomes the message.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(err);
        std::ifstream in(dump);
        // Parsing without exceptions turns a malformed dump into a discarded value instead of
        // throwing here.
        return in ? json::parse(in, nullptr, false) : json();
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool hasRoot(const json& dump, const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return true;
        return false;
    }

    douse::test::TempDir dir{"dialog-demo"};
};

}  // namespace

TEST_F(DialogDemoRunTest, EachDialogOpensFromItsButtonPausesAndIsDrawn) {
    for (const std::string name : {"Loading", "levelUnlockTip", "hintDes"}) {
        // The button for the Loading dialog is spelled in lower case, while the dialog's root
        // object is not.
        const std::string button = name == "Loading" ? "loading" : name;
        fs::path shot = dir / (name + ".png");
        json dump = run("{\"frame\": 5, \"tapObject\": \"Canvas/" + button + "\"}\n", 60,
                        "--screenshot 60:'" + shot.string() + "'");
        EXPECT_TRUE(hasRoot(dump, name)) << name;
        EXPECT_EQ(dump["timeScale"], 0.0) << name;
        ASSERT_TRUE(fs::exists(shot)) << name;
        EXPECT_GT(fs::file_size(shot), 1000u) << name;
    }
}

TEST_F(DialogDemoRunTest, OkButtonAndBackKeyCloseTheTipAndTheGameResumes) {
    json dump = run("{\"frame\": 5, \"tapObject\": \"Canvas/levelUnlockTip\"}\n"
                    "{\"frame\": 40, \"tapObject\": \"levelUnlockTip/panel/ok\"}\n",
                    80);
    EXPECT_FALSE(hasRoot(dump, "levelUnlockTip"));
    EXPECT_EQ(dump["timeScale"], 1.0);

    dump = run("{\"frame\": 5, \"tapObject\": \"Canvas/hintDes\"}\n"
               "{\"frame\": 40, \"key\": \"back\"}\n",
               80);
    EXPECT_FALSE(hasRoot(dump, "hintDes"));
    EXPECT_EQ(dump["timeScale"], 1.0);

    dump = run("{\"frame\": 5, \"tapObject\": \"Canvas/hintDes\"}\n"
               "{\"frame\": 40, \"tapObject\": \"hintDes/panel/close\"}\n",
               80);
    EXPECT_FALSE(hasRoot(dump, "hintDes"));
}

TEST_F(DialogDemoRunTest, TheLoadingOverlayTakesTheTapsUntilItCloses) {
    // The demo closes its overlay after 2 s of real time (frame 125 or so).
    const std::string open = "{\"frame\": 5, \"tapObject\": \"Canvas/loading\"}\n";
    // Frame 40 lies within the overlay's life and the run ends at 100, before it closes.
    json dump = run(open + "{\"frame\": 40, \"tap\": [540, 1140]}\n", 100);
    EXPECT_TRUE(hasRoot(dump, "Loading"));
    EXPECT_FALSE(hasRoot(dump, "hintDes")) << "the button under the overlay must not fire";

    // The same point is tapped twice. The tap at frame 200 opens hintDes, which shows that the
    // point does hit that button and that the overlay stopped the tap at 40.
    dump = run(open + "{\"frame\": 40, \"tap\": [540, 1140]}\n{\"frame\": 200, \"tap\": [540, 1140]}\n", 240);
    EXPECT_FALSE(hasRoot(dump, "Loading"));
    EXPECT_TRUE(hasRoot(dump, "hintDes"));
}
