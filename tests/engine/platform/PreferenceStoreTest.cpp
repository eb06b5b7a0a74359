/*
 * Checks PreferenceStore from its values down to the bytes on disk. Setters change the store in
 * memory; save() writes before it returns, endFrame() hands the text to the store's own thread,
 * and closing the store saves what is left, which is why many tests write in an inner scope and
 * reopen the folder afterwards. After endFrame() a test has to call waitForSaves() before it reads
 * the file. The live store is also reachable through the static instance().
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "tests/support/TestSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"

using namespace douse;
using douse::test::TempDir;

namespace {

// Compares floats by their bits, since == calls -0.0f and 0.0f equal and would miss a lost sign.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(PreferenceStore, EachKindSurvivesAReload) {
    TempDir dir("prefs");
    // Values that a text format easily damages: a negative zero, the smallest denormal, both ends
    // of the range, and infinities, for which JSON has no number. 16777217 is 2^24 + 1, which a
    // float cannot hold, so the literal is already 16777216 here.
    const float floats[] = {0.1f, -0.0f, 1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1e-30f};
    {
        PreferenceStore prefs(dir.path());
        prefs.setInt("int.max", std::numeric_limits<int32_t>::max());
        prefs.setInt("int.min", std::numeric_limits<int32_t>::min());
        for (size_t i = 0; i < std::size(floats); ++i) prefs.setFloat("float." + std::to_string(i), floats[i]);
        prefs.setFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        prefs.setString("text", "naïve \"quoted\"\n\t\\ 雨");
        prefs.setString("empty", "");
        ASSERT_TRUE(prefs.save());
    }
    PreferenceStore prefs(dir.path());
    EXPECT_EQ(prefs.getInt("int.max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs.getInt("int.min"), std::numeric_limits<int32_t>::min());
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(bits(prefs.getFloat("float." + std::to_string(i))), bits(floats[i])) << floats[i];
    // Tested apart from the others: a NaN has many bit patterns, and it is enough that one comes
    // back.
    EXPECT_TRUE(std::isnan(prefs.getFloat("float.nan")));
    EXPECT_EQ(prefs.getString("text"), "naïve \"quoted\"\n\t\\ 雨");
    EXPECT_TRUE(prefs.hasKey("empty"));
    // The key is present, so its stored value wins over the fallback.
    EXPECT_EQ(prefs.getString("empty", "fallback"), "");
}

TEST(PreferenceStore, AnotherKindReplacesTheValueAndWrongKindReadsDefault) {
    TempDir dir("prefs");
    {
        PreferenceStore prefs(dir.path());
        prefs.setInt("k", 7);
        prefs.setString("k", "seven");
        // The int 7 is gone and "seven" is not converted: asking for another kind gives the
        // caller's default, as a missing key does.
        EXPECT_EQ(prefs.getInt("k", -1), -1);
        EXPECT_EQ(prefs.getFloat("k", 2.5f), 2.5f);
        EXPECT_EQ(prefs.getString("k"), "seven");
        prefs.setFloat("k", 7.5f);
        EXPECT_EQ(prefs.getString("k", "none"), "none");
        // One entry after three sets: the kinds share one set of keys, so a key cannot hold an int
        // and a string side by side.
        EXPECT_EQ(prefs.size(), 1u);
    }
    PreferenceStore prefs(dir.path());
    ASSERT_EQ(prefs.entries().size(), 1u);
    EXPECT_EQ(prefs.entries()[0].kind, "float");
    EXPECT_EQ(prefs.getFloat("k"), 7.5f);
    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getInt("missing", 42), 42);
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllPersist) {
    TempDir dir("prefs");
    {
        PreferenceStore prefs(dir.path());
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.setInt("c", 3);
        prefs.save();
        // Comes after the explicit save, so it reaches the disk through the closing of the store.
        // Deleting a key that was never set does nothing.
        prefs.deleteKey("b");
        prefs.deleteKey("never-set");
        EXPECT_FALSE(prefs.hasKey("b"));
    }
    {
        PreferenceStore prefs(dir.path());
        EXPECT_TRUE(prefs.hasKey("a"));
        EXPECT_FALSE(prefs.hasKey("b"));
        // Also left to the closing store to write: an empty store is a change to save like any
        // other.
        prefs.deleteAll();
        EXPECT_EQ(prefs.size(), 0u);
    }
    PreferenceStore prefs(dir.path());
    EXPECT_EQ(prefs.size(), 0u);
    // An emptied store stays empty: the backup of the old contents must not come back.
    EXPECT_FALSE(prefs.hasKey("a"));
}

TEST(PreferenceStore, EntriesAreSortedAndPrintedExactly) {
    TempDir dir("prefs");
    PreferenceStore prefs(dir.path());
    prefs.setString("zeta", "z");
    prefs.setFloat("beta", 0.1f);
    prefs.setInt("alpha", -5);
    // Sorted by key, not by the order of the sets above: alpha, beta, zeta.
    const auto entries = prefs.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "alpha");
    EXPECT_EQ(entries[0].kind, "int");
    EXPECT_EQ(entries[0].value, "-5");
    EXPECT_EQ(entries[1].kind, "float");
    // Printed with the fewest digits that give the same float back; widened to double, 0.1f would
    // show as 0.10000000149011612.
    EXPECT_EQ(entries[1].value, "0.1");
    EXPECT_EQ(entries[2].kind, "string");
    EXPECT_EQ(entries[2].value, "z");
}

TEST(PreferenceStore, FileIsByteIdenticalWhateverTheOrderOfWrites) {
    TempDir a("prefs"), b("prefs");
    {
        PreferenceStore prefs(a.path());
        prefs.setInt("coins", 10);
        prefs.setFloat("volume", 0.7f);
        prefs.setString("skin", "blue");
    }
    {
        PreferenceStore prefs(b.path());
        // A value replaced later in the same run must leave no trace in the file, nor may the
        // order in which the keys first appeared.
        prefs.setString("skin", "red");
        prefs.setFloat("volume", 0.7f);
        prefs.setString("skin", "blue");
        prefs.setInt("coins", 10);
    }
    const auto first = Files::readAllText(a / "prefs.json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, Files::readAllText(b / "prefs.json"));
    // Pins the layout as well: one indented object per key, naming its kind, with the float in its
    // short form.
    EXPECT_NE(first->find("\"volume\": {\n      \"float\": 0.7\n"), std::string::npos) << *first;
}

TEST(PreferenceStore, EndFrameSavesOnlyFramesThatChangedSomething) {
    TempDir dir("prefs");
    PreferenceStore prefs(dir.path());
    prefs.endFrame();
    EXPECT_FALSE(Files::exists(dir / "prefs.json")) << "nothing changed, nothing written";

    prefs.setInt("level", 3);
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    prefs.endFrame();
    EXPECT_FALSE(prefs.hasUnsavedChanges()) << "handed to the writer's thread";
    // The second store below reads the folder, so the write must have finished first.
    EXPECT_TRUE(prefs.waitForSaves());
    EXPECT_EQ(PreferenceStore(dir.path()).getInt("level"), 3);

    // Setting the value it already has is not a change.
    Files::remove(dir / "prefs.json");
    // The file was removed so that a write would show: if an equal value counted as a change,
    // prefs.json would be back after this frame.
    prefs.setInt("level", 3);
    prefs.endFrame();
    EXPECT_TRUE(prefs.waitForSaves());
    EXPECT_FALSE(Files::exists(dir / "prefs.json"));
}

TEST(PreferenceStore, InstanceIsTheLiveStore) {
    TempDir dir("prefs");
    {
        PreferenceStore prefs(dir.path());
        EXPECT_TRUE(PreferenceStore::exists());
        EXPECT_EQ(&PreferenceStore::instance(), &prefs);
        // Goes into prefs itself, and so reaches the disk when prefs closes.
        PreferenceStore::instance().setInt("via.instance", 9);
    }
    EXPECT_FALSE(PreferenceStore::exists());
    EXPECT_EQ(PreferenceStore(dir.path()).getInt("via.instance"), 9);

    // Without a store, calls still work on an in-memory one instead of crashing.
    douse::test::LogCapture log;
    PreferenceStore::instance().setInt("x", 1);
    EXPECT_EQ(PreferenceStore::instance().getInt("x"), 1);
    // The in-memory store has no file to write, and reports success all the same.
    EXPECT_TRUE(PreferenceStore::instance().save());
}

TEST(PreferenceStore, GoingToTheBackgroundPutsTheChangesOnDiskBeforeItReturns) {
    TempDir dir("prefs");
    PreferenceStore prefs(dir.path());
    prefs.setInt("coins", 40);
    prefs.endFrame();  // handed to the writer's thread
    prefs.setInt("coins", 45);
    // The write of 40 may still be under way on the other thread. The pause has to wait for it and
    // put 45 on disk last, or the older text could end up in the file.
    prefs.applicationPause(true);
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    auto text = Files::readAllText(dir / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"int\": 45"), std::string::npos) << *text;
}

TEST(PreferenceStore, UnwritableDirectoryFailsSaveWithoutThrowing) {
    TempDir dir("prefs");
    douse::test::LogCapture log;
    PreferenceStore prefs(dir.path());
    // A directory where the temp file should go makes the write fail.
    std::filesystem::create_directory(dir / "prefs.json.tmp");
    prefs.setInt("a", 1);
    EXPECT_FALSE(prefs.save());
    // A failed save keeps the changes marked, so that the save() after the obstacle is gone has
    // something to write.
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_TRUE(log.has(LogLevel::Error, "prefs.json"));
    std::filesystem::remove(dir / "prefs.json.tmp");
    EXPECT_TRUE(prefs.save());

    // The same failure on the store's thread, after a frame's end handed the text over.
    std::filesystem::create_directory(dir / "prefs.json.tmp");
    prefs.setInt("b", 2);
    prefs.endFrame();
    // endFrame() cannot report the failure, as the write happens later on another thread. Waiting
    // collects the result, marks the changes as unsaved again and logs the reason.
    EXPECT_FALSE(prefs.waitForSaves()) << "the write the frame handed over failed";
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_TRUE(log.has(LogLevel::Error, "prefs.json.tmp")) << "the reason, logged on the main thread";
    const int errors = log.count(LogLevel::Error);
    prefs.endFrame();
    prefs.endFrame();
    EXPECT_EQ(log.count(LogLevel::Error), errors) << "no retry, and no new lines, until something changes";
    std::filesystem::remove(dir / "prefs.json.tmp");
    // A new change is what starts writing again. The text holds the whole store, so b, whose own
    // write failed, is saved together with c.
    prefs.setInt("c", 3);
    prefs.endFrame();
    EXPECT_TRUE(prefs.save());
    // Opened while prefs is still alive, so these values come from the disk and not from its
    // memory.
    PreferenceStore reloaded(dir.path());
    EXPECT_EQ(reloaded.getInt("a"), 1);
    EXPECT_EQ(reloaded.getInt("b"), 2);
    EXPECT_EQ(reloaded.getInt("c"), 3);
}

}  // namespace
