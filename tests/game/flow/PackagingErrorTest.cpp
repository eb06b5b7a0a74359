#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/platform/ExitCleanup.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "game/flow/PackagingError.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

namespace fs = std::filesystem;

// The stop ends the process from inside a frame: what the frame changed must be on disk and
// the run's own leftovers gone before it does.
TEST(PackagingErrorTest, SavesThePreferencesAndCleansUpBeforeStopping) {
    TempDir dir("packaging");
    PreferenceStore prefs(dir.path());
    prefs.setInt("coin", 40);  // changed this frame, not saved yet
    bool cleaned = false;
    ExitCleanup::add([&] { cleaned = true; });
    PackagingError::setHandlerForTests([](const std::string& message) { throw std::runtime_error(message); });
    EXPECT_THROW(PackagingError::stop("the section configuration is missing"), std::runtime_error);
    PackagingError::setHandlerForTests({});
    EXPECT_TRUE(cleaned);
    EXPECT_NE(readFile(dir / "prefs.json").find("\"coin\""), std::string::npos);
}

// The built content with a broken section list, seen through links.
fs::path brokenContent(const fs::path& root) {
    fs::create_directories(root / "LevelConfig");
    for (const auto& entry : fs::directory_iterator(DOUSE_BUILT_CONTENT))
        if (entry.path().filename() != "LevelConfig") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    Files::writeAllText(root / "LevelConfig" / "sectionConfig.txt", "{\"name\": \"broken\"}\n");
    return root;
}

bool isEmpty(const fs::path& dir) { return fs::is_empty(dir); }

// A headless run without --data-dir makes a temporary data folder; neither a packaging error
// nor a termination signal may leave it behind.
TEST(PackagingErrorTest, AHeadlessRunLeavesNoTemporaryFolderWhenStopped) {
    TempDir dir("packaging-run");
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const fs::path content = brokenContent(dir / "content");
    std::string cmd = "TMPDIR='" + tmp.string() + "' '" + DOUSE_BINARY + "' --headless --frames 600 --resources '" +
                      content.string() + "' 2>'" + (dir / "err.txt").string() + "'";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(dir / "err.txt").find("the game cannot start: bad section configuration"), std::string::npos)
        << readFile(dir / "err.txt");
    EXPECT_TRUE(isEmpty(tmp));

    pid_t pid = fork();
    if (pid == 0) {
        setenv("TMPDIR", tmp.c_str(), 1);
        execl(DOUSE_BINARY, DOUSE_BINARY, "--headless", "--frames", "100000000", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once it is playing: its first frames save the preferences into its folder.
    auto playing = [&] {
        for (const auto& entry : fs::directory_iterator(tmp))
            if (fs::exists(entry.path() / "prefs.json")) return true;
        return false;
    };
    for (int i = 0; i < 3000 && !playing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(playing()) << "the run made its folder and played";
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "stopped after its frame, not killed";
    EXPECT_TRUE(isEmpty(tmp));
}

}  // namespace
}  // namespace douse::test
