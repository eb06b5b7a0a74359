/*
 * Puts broken, missing or half-written preference files into a temporary folder, opens a
 * PreferenceStore on it and checks what the store recovers. The constructor does the recovery: it
 * moves a broken prefs.json to a numbered corrupt name, then reads the backup, or starts empty if
 * that is no use either. The recovered content returns to prefs.json with a later save, so the
 * tests end a frame and wait, or close the store, before they look at the file.
 */
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"

using namespace douse;
using douse::test::LogCapture;
using douse::test::TempDir;

namespace {

struct BadFile {
    const char* name;
    std::string content;
};

// A good save cut short, and files that parse but are not a preferences file.
std::vector<BadFile> badFiles(const std::string& good) {
    // The later cases are valid JSON, so a parser alone would accept them; the store has to check
    // version, kinds and ranges itself. For example 4294967296 is 2^32, too big for a 32-bit int,
    // and 1.5 must not be cut to 1.
    return {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"garbage", "\x01\x02 not json at all"},
        {"array", "[1, 2, 3]"},
        {"wrong version", R"({"version": 99, "entries": {}})"},
        {"no entries", R"({"version": 1})"},
        {"int out of range", R"({"version": 1, "entries": {"a": {"int": 4294967296}}})"},
        {"int holding a fraction", R"({"version": 1, "entries": {"a": {"int": 1.5}}})"},
        {"unknown kind", R"({"version": 1, "entries": {"a": {"bool": true}}})"},
        {"two kinds", R"({"version": 1, "entries": {"a": {"int": 1, "string": "x"}}})"},
    };
}

// Gets its text from a real store rather than a literal, so it follows the format the store
// writes. The inner scope matters: closing the store puts the file on disk, and it is read before
// the folder goes.
std::string goodFileText() {
    TempDir dir("prefs-good");
    {
        PreferenceStore prefs(dir.path());
        prefs.setInt("coins", 120);
        prefs.setString("skin", "ocean");
    }
    return *Files::readAllText(dir / "prefs.json");
}

TEST(PreferenceRecovery, BrokenFileIsSetAsideAndTheLastGoodCopyUsed) {
    const std::string good = goodFileText();
    // A new folder per case starts the numbering again, which is why corrupt-1 is expected every
    // time.
    for (const BadFile& bad : badFiles(good)) {
        SCOPED_TRACE(bad.name);
        TempDir dir("prefs");
        Files::writeAllText(dir / "prefs.json", good);
        { PreferenceStore prefs(dir.path()); }  // a good load leaves the backup
        ASSERT_EQ(Files::readAllText(dir / "prefs.json.bak"), good);

        // Overwritten after the backup was taken, so prefs.json is broken while prefs.json.bak
        // still holds the good text.
        Files::writeAllText(dir / "prefs.json", bad.content);
        LogCapture log;
        {
            PreferenceStore prefs(dir.path());
            EXPECT_EQ(prefs.getInt("coins"), 120);
            EXPECT_EQ(prefs.getString("skin"), "ocean");
            EXPECT_EQ(log.count(LogLevel::Error), 1);
            EXPECT_TRUE(log.has(LogLevel::Error, (dir / "prefs.json").string()));
            EXPECT_EQ(Files::readAllText(dir / "prefs.json.corrupt-1"), bad.content);
            // Loading from the backup leaves a rewrite due although no key was set; the file is
            // compared after the scope has closed the store.
            prefs.endFrame();
        }
        // The good content is back in place and loads cleanly.
        EXPECT_EQ(Files::readAllText(dir / "prefs.json"), good);
        LogCapture second;
        EXPECT_EQ(PreferenceStore(dir.path()).getInt("coins"), 120);
        EXPECT_EQ(second.count(LogLevel::Error), 0);
    }
}

TEST(PreferenceRecovery, WithoutAGoodCopyTheStoreStartsEmpty) {
    const std::string good = goodFileText();
    for (const BadFile& bad : badFiles(good)) {
        SCOPED_TRACE(bad.name);
        TempDir dir("prefs");
        Files::writeAllText(dir / "prefs.json", bad.content);
        LogCapture log;
        PreferenceStore prefs(dir.path());
        EXPECT_EQ(prefs.size(), 0u);
        EXPECT_TRUE(log.has(LogLevel::Error, (dir / "prefs.json").string()));
        // Gone because it was moved aside, and an empty start writes no replacement.
        EXPECT_FALSE(Files::exists(dir / "prefs.json"));
        EXPECT_TRUE(Files::exists(dir / "prefs.json.corrupt-1"));
    }
}

TEST(PreferenceRecovery, BrokenBackupToo) {
    TempDir dir("prefs");
    Files::writeAllText(dir / "prefs.json", "{");
    Files::writeAllText(dir / "prefs.json.bak", "{\"version\":");
    LogCapture log;
    PreferenceStore prefs(dir.path());
    EXPECT_EQ(prefs.size(), 0u);
    // One error for the whole failed load, not one for each of the two broken files.
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// Each broken file keeps its own name, but a save broken at every start must not fill the
// folder: the newest three stay.
TEST(PreferenceRecovery, EachBrokenFileKeepsItsOwnNameAndOnlyTheNewestStay) {
    TempDir dir("prefs");
    for (int i = 1; i <= 6; ++i) {
        Files::writeAllText(dir / "prefs.json", "broken " + std::to_string(i));
        LogCapture log;
        PreferenceStore prefs(dir.path());
        EXPECT_TRUE(log.has(LogLevel::Error, "prefs.json.corrupt-" + std::to_string(i)));
    }
    // After six broken starts 1 to 3 are gone and 4 to 6 remain. The numbers go on rising and do
    // not reuse a freed one, so the highest is the newest.
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Files::exists(dir / ("prefs.json.corrupt-" + std::to_string(i)))) << i;
    for (int i = 4; i <= 6; ++i)
        EXPECT_EQ(Files::readAllText(dir / ("prefs.json.corrupt-" + std::to_string(i))), "broken " + std::to_string(i));
}

TEST(PreferenceRecovery, KillAfterSettingAsideRestoresTheBackup) {
    // The broken file was moved but the rewrite never happened: only the backup is left.
    TempDir dir("prefs");
    Files::writeAllText(dir / "prefs.json.bak", goodFileText());
    // A leftover of an interrupted write: it must be removed, and its text must not be taken for a
    // save.
    Files::writeAllText(dir / "prefs.json.tmp", "half a wri");
    PreferenceStore prefs(dir.path());
    EXPECT_EQ(prefs.getInt("coins"), 120);
    EXPECT_FALSE(Files::exists(dir / "prefs.json.tmp"));
    prefs.endFrame();
    EXPECT_FALSE(prefs.hasUnsavedChanges()) << "the frame's end handed the rewrite over";
    // Handing over is not writing: the flag above is already clear while the file may not exist
    // yet, so wait before looking for it.
    EXPECT_TRUE(prefs.waitForSaves());
    EXPECT_TRUE(Files::exists(dir / "prefs.json"));
}

}  // namespace
