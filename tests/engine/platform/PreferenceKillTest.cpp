#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/support/TestSupport.h"
#include "engine/platform/PreferenceStore.h"

using namespace douse;
using douse::test::LogCapture;
using douse::test::TempDir;

namespace {

// State n of the writer: every key derives from n, so a mix of two saves is detectable.
void writeState(PreferenceStore& prefs, int n) {
    prefs.setInt("counter", n);
    prefs.setFloat("ratio", static_cast<float>(n) / 7.0f);
    prefs.setString("label", "state-" + std::to_string(n));
    switch (n % 3) {  // a key that changes kind every save
        case 0: prefs.setInt("mixed", n); break;
        case 1: prefs.setFloat("mixed", static_cast<float>(n) + 0.25f); break;
        default: prefs.setString("mixed", std::to_string(n)); break;
    }
    if (n % 2) prefs.setInt("odd", n);
    else prefs.deleteKey("odd");
}

// Returns n for a store holding one written state exactly, -1 otherwise (0: nothing saved yet).
int stateOf(const PreferenceStore& prefs) {
    if (!prefs.hasKey("counter")) return prefs.size() == 0 ? 0 : -1;
    const int n = prefs.getInt("counter");
    PreferenceStore expected(PreferenceStore::kMemoryOnly);
    writeState(expected, n);
    return prefs.serialize() == expected.serialize() ? n : -1;
}

// How the writer saves: waiting for every save, or as frames do, handing each state to the
// store's thread and going on (newer states supersede ones not yet written).
enum class Saving { Waiting, AtFrameEnds };

[[noreturn]] void writeForever(const std::filesystem::path& dir, Saving saving) {
    PreferenceStore prefs(dir);
    for (int n = prefs.getInt("counter") + 1;; ++n) {
        writeState(prefs, n);
        if (saving == Saving::Waiting) prefs.save();
        else prefs.endFrame();
    }
}

bool hasCorruptFile(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find("corrupt") != std::string::npos) return true;
    return false;
}

class PreferenceKill : public ::testing::TestWithParam<Saving> {};

TEST_P(PreferenceKill, KilledWriterNeverLeavesABrokenOrMixedFile) {
    TempDir dir("prefs-kill");
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int last = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(dir.path(), GetParam());

        // Until a first save is on disk, kill only once there is one: on a slow or busy machine
        // (a sanitizer build beside other tests) a save can take longer than the random delay.
        const auto file = dir.path() / PreferenceStore::kFileName;
        for (int wait = 0; last == 0 && !std::filesystem::exists(file) && wait < 10000; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        PreferenceStore prefs(dir.path());
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        ASSERT_FALSE(hasCorruptFile(dir.path()));
        const int n = stateOf(prefs);
        ASSERT_GE(n, 0) << "not a state the writer saved:\n" << prefs.serialize();
        ASSERT_GE(n, last) << "a finished save was lost";
        last = n;
    }
    EXPECT_GT(last, 0) << "the writer never got to save: the test proved nothing";
}

INSTANTIATE_TEST_SUITE_P(Saving, PreferenceKill, ::testing::Values(Saving::Waiting, Saving::AtFrameEnds),
                         [](const auto& info) { return info.param == Saving::Waiting ? "Waiting" : "AtFrameEnds"; });

}  // namespace
