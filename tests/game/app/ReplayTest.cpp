/*
 * Checks that a run can be recorded and played back exactly. Two tests start the game binary, let
 * it write a recording into the "replays" directory of its data, and replay that file headless,
 * once after a normal end and once after a crash. The others work in process on the recorder and
 * the recording parser: how many old files are kept, what a recording may contain, and whether
 * recorded points return as the same values.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/render/Screen.h"
#include "game/app/Base64.h"
#include "game/app/Recording.h"
#include "game/app/RunRecorder.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

namespace fs = std::filesystem;

// Does not add --headless, because the first run of a recording has to open the window; callers
// pass the flag themselves for the replay. Paths inside args must already be quoted.
int runDouse(const std::string& args, const fs::path& err) {
    std::string cmd = std::string("'") + DOUSE_BINARY + "' " + args + " 2>'" + err.string() + "'";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Meant for a directory with a single recording; with several it returns whichever is listed last.
// It gives an empty path when the directory is empty and throws when it does not exist.
fs::path onlyRecording(const fs::path& data) {
    fs::path found;
    for (const auto& entry : fs::directory_iterator(data / "replays")) found = entry.path();
    return found;
}

// The window plays a script (taps, a drag, the back key, a trip to the background, a clock step)
// on a save with progress; its recording, replayed headless, ends in the same state, byte for
// byte.
TEST(ReplayTest, AWindowedRunReplaysToTheSameState) {
    TempDir dir("replay");
    const fs::path data = dir / "data";
    Files::createDirectories(data);
    Files::writeAllText(data / "prefs.json",
                        R"({"entries": {"LevelPassed": {"int": 4}, "coin": {"int": 90}, "levelStar_0_0": {"int": 3},)"
                        R"( "unlockLevel_0": {"int": 4}}, "version": 1})");
    // The drag ends on fractional coordinates, so a recording that rounded to whole pixels would
    // not carry the same point.
    Files::writeAllText(dir / "script.txt",
                        "{\"frame\": 40, \"tapObject\": \"Canvas/levels\"}\n"
                        "{\"frame\": 80, \"press\": [300, 800]}\n"
                        "{\"frame\": 84, \"move\": [511.5, 801.25]}\n"
                        "{\"frame\": 88, \"release\": [511.5, 801.25]}\n"
                        "{\"frame\": 95, \"background\": 61}\n"
                        "{\"frame\": 100, \"clock\": 86400}\n"
                        "{\"frame\": 110, \"key\": \"back\"}\n");
    ASSERT_EQ(runDouse("--scene Home --frames 150 --data-dir '" + data.string() + "' --script '" +
                           (dir / "script.txt").string() + "' --dump-state '" + (dir / "window.json").string() + "'",
                       dir / "err.txt"),
              0)
        << readFile(dir / "err.txt");
    const fs::path recording = onlyRecording(data);
    const std::string text = readFile(recording);
    // The recording must hold the save the run started from, the scripted actions and the number
    // of frames played, since the replay has nothing else to go by.
    EXPECT_NE(text.find("# file prefs.json "), std::string::npos) << text;
    EXPECT_NE(text.find("\"background\": 61"), std::string::npos) << text;
    EXPECT_NE(text.find("# end after 150 frames"), std::string::npos) << text;

    // No scene, script, clock or frame count is passed here. They all have to come from the
    // recording.
    ASSERT_EQ(runDouse("--headless --replay '" + recording.string() + "' --dump-state '" + (dir / "replay.json").string() + "'",
                       dir / "err.txt"),
              0)
        << readFile(dir / "err.txt");
    const std::string window = readFile(dir / "window.json"), replayed = readFile(dir / "replay.json");
    EXPECT_NE(window.find("\"frame\": 150"), std::string::npos);
    EXPECT_EQ(window, replayed);
}

// A crash appends the frame it happened in and names the recording to send; the replay plays
// up to that frame.
TEST(ReplayTest, ACrashNamesTheRecordingToSendAndTheReplayStopsThere) {
    TempDir dir("replay-crash");
    const fs::path data = dir / "data";
    pid_t pid = fork();
    if (pid == 0) {
        // From here to the exec this is the child process. Its error output goes to a file so that
        // the parent can look for the crash message.
        freopen((dir / "err.txt").c_str(), "w", stderr);
        execl(DOUSE_BINARY, DOUSE_BINARY, "--scene", "Home", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        // Reached only if the exec fails. _exit() leaves without running the exit handlers or
        // flushing the buffers that the child shares in copy with the test process.
        _exit(127);
    }
    // Crash it once it is well into its frames.
    for (int i = 0; i < 1000 && !fs::exists(data / "replays"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above waits at most 1000 times 10 ms, about 10 seconds, for the recording directory
    // to appear. This extra half second lets some frames go by, as the recording must show more
    // than zero.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGSEGV);
    int status = 0;
    // Waiting for the process to end also ensures that it has finished writing its message and the
    // recording before either is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Death by the signal and a non-zero exit code are both accepted.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the crash went on";
    const fs::path recording = onlyRecording(data);
    EXPECT_NE(readFile(dir / "err.txt").find("Please send " + recording.string()), std::string::npos)
        << readFile(dir / "err.txt");
    auto parsed = [&] {
        std::string error;
        return Recording::parse(readFile(recording), "r", error);
    }();
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->crashed);
    ASSERT_TRUE(parsed->frames);
    EXPECT_GT(*parsed->frames, 0);

    ASSERT_EQ(runDouse("--headless --replay '" + recording.string() + "' --dump-state '" + (dir / "replay.json").string() + "'",
                       dir / "err2.txt"),
              0)
        << readFile(dir / "err2.txt");
    EXPECT_NE(readFile(dir / "replay.json").find("\"frame\": " + std::to_string(*parsed->frames)), std::string::npos);
}

TEST(ReplayTest, OnlyTheNewestRecordingsAreKept) {
    TempDir dir("replay-keep");
    Files::createDirectories(dir / "replays");
    // The digit in the name makes these eight files sort from oldest to newest, 0 to 7.
    for (int i = 0; i < 8; ++i) Files::writeAllText(dir / ("replays/run-2024010" + std::to_string(i) + "-000000-1.txt"), "old");
    Files::writeAllText(dir / "replays/notes.txt", "not a recording");
    auto recorder = RunRecorder::start(dir.path(), {"--screen", "1080x1920"});
    ASSERT_TRUE(recorder);
    int runs = 0;
    for (const auto& entry : fs::directory_iterator(dir / "replays")) runs += entry.path().filename().string().starts_with("run-");
    EXPECT_EQ(runs, static_cast<int>(RunRecorder::kRecordingsKept));
    // File 2 has to be gone and file 7 still there, so it is the old end that is pruned. The notes
    // file lacks the "run-" prefix and must be neither counted nor deleted.
    EXPECT_FALSE(fs::exists(dir / "replays/run-20240102-000000-1.txt"));
    EXPECT_TRUE(fs::exists(dir / "replays/run-20240107-000000-1.txt"));
    EXPECT_TRUE(fs::exists(dir / "replays/notes.txt"));
}

// A recording comes from outside (a bug report): it may set only launch settings and write only
// the data files a run starts from.
TEST(ReplayTest, ARecordingSetsOnlyWhatARunIsRecordedWith) {
    struct Case {
        std::string text;
        const char* error;  // "" when it reads
    };
    const std::string options = "# options [\"--screen\", \"540x960\", \"--clock\", \"1700000000.5\"]\n";
    // The first case is the only one that reads. The others fail on a missing options line, a
    // setting outside the permitted ones, an unknown file name, bad base64 or an unknown action.
    const Case cases[] = {
        {options + "# file prefs.json " + base64Encode("{}") + "\n{\"frame\": 3, \"tap\": [1, 2]}\n# end after 9 frames\n", ""},
        {"{\"frame\": 3, \"tap\": [1, 2]}\n", "no \"# options\" line"},
        {"# options [\"--data-dir\", \"/home/someone\"]\n", "a recording cannot set \"--data-dir\""},
        {"# options [\"--render-previews\", \"/tmp/x\"]\n", "a recording cannot set \"--render-previews\""},
        {options + "# file ../../.bashrc " + base64Encode("x") + "\n", "unknown data file \"../../.bashrc\""},
        {options + "# file prefs.json not*base64\n", "the data file \"prefs.json\" is not base64"},
        {options + "{\"frame\": 1, \"teleport\": 1}\n", "unknown key \"teleport\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto r = Recording::parse(c.text, "r.txt", error);
        if (!*c.error) {
            ASSERT_TRUE(r) << error;
            EXPECT_EQ(r->files.size(), 1u);
            EXPECT_EQ(r->frames, 9);
            // One tap in the text becomes two actions, a press at frame 3 and a release at frame
            // 4.
            EXPECT_EQ(r->script.actions.size(), 2u);
        } else {
            EXPECT_FALSE(r);
            // Looks for the message within the error, so text around it, such as a file name and
            // line, does not matter.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // Lengths 0, 1 and 2 cover the empty input and both kinds of base64 padding. The last string
    // starts with a zero byte, so its length of 5 is given explicitly; otherwise it would end up
    // empty.
    for (std::string bytes : {std::string(""), std::string("a"), std::string("ab"), std::string("\0\xff\x80 x", 5)})
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);
}

// The window feeds the game the recorded point as the driver will turn it back into pixels, a
// hair from the pixel it reported: the replay then feeds the very same values, at any size.
TEST(ReplayTest, TheGameSeesTheRecordedPointAsTheReplayWillFeedIt) {
    TempDir dir("replay-points");
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{388, 691}, std::pair{1200, 1600}, std::pair{733, 1999}}) {
        // Converting between reference and screen points uses the current output size, so it is
        // set before the recorder starts and stays the same for the comparison below.
        Screen::setOutputSize(w, h);
        auto recorder = RunRecorder::start(dir.path(), {"--screen", std::to_string(w) + "x" + std::to_string(h)});
        ASSERT_TRUE(recorder);
        std::vector<Vec2> fed;
        // The last point lies outside all four sizes, so it also shows that points are not clamped
        // to the screen.
        for (Vec2 p : {Vec2{0, 0}, Vec2{1, 1}, Vec2{123.5f, 456.25f}, Vec2{float(w) - 1, float(h) / 3}, Vec2{-40, 7000}}) {
            Vec2 seen = recorder->input(Input::Feed::Down, p);
            EXPECT_NEAR(seen.x, p.x, 1e-3f);
            EXPECT_NEAR(seen.y, p.y, 1e-3f);
            fed.push_back(seen);
            recorder->input(Input::Feed::Up, p);
        }
        recorder->finish(1);
        std::string error;
        auto recording = Recording::parse(readFile(recorder->path()), "r", error);
        ASSERT_TRUE(recording) << error;
        ASSERT_EQ(recording->script.actions.size(), 2 * fed.size());
        for (size_t i = 0; i < fed.size(); ++i) {
            // Each point was recorded as a Down and an Up, so the Down of point i is action 2 * i:
            // the third point is at index 4.
            Vec2 replayed = Screen::referenceToScreen(recording->script.actions[2 * i].point);
            // Exact equality is intended. The small tolerance above applies to the reported pixel,
            // not to what the replay feeds.
            EXPECT_EQ(replayed.x, fed[i].x) << w << "x" << h << " point " << i;
            EXPECT_EQ(replayed.y, fed[i].y) << w << "x" << h << " point " << i;
        }
    }
    Screen::setOutputSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace douse::test
