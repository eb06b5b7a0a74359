/*
 * Plays the real game binary without a window and reads the outcome from the JSON dump it returns.
 * Each test builds a preferences save, and run() writes it to the fixture's temporary directory,
 * starts the game with a script of taps keyed by frame, and hands back the dump. pref() then turns
 * saved values into text for comparison. Runs within one test share the directory, but the
 * preferences file is rewritten before each of them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/HeadlessRun.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The game binary, headless, on a save of its own; what the README shows a player's way.
class SkinsDriverTest : public ::testing::Test {
protected:
    // emplace adds the claim count only when the key is absent, so a test can still pass its own
    // DailyRewardClaimCount in prefs.
    json run(const json& prefs, const std::string& script, const std::string& args) {
        json entries = prefs;
        entries.emplace("DailyRewardClaimCount", json{{"int", 16}});  // a finished ladder: no daily reward over Home
        fs::create_directories(dir.path() / "data");
        std::ofstream(dir / "prefs.json") << json{{"version", 1}, {"entries", entries}}.dump();
        return runHeadlessGame(dir.path(), script, args);
    }
    // Strings come back without their quotes and other values as JSON text, so the number 10
    // compares as "10"; a null entry gives "".
    static std::string pref(const json& dump, const std::string& key) {
        const json& entry = dump["prefs"][key];
        return entry.is_null() ? "" : entry["value"].is_string() ? entry["value"].get<std::string>() : entry["value"].dump();
    }
    static json ints(std::initializer_list<std::pair<const char*, int>> values) {
        json out = json::object();
        for (auto& [key, value] : values) out[key] = {{"int", value}};
        return out;
    }

    TempDir dir{"skins-driver"};
};

TEST_F(SkinsDriverTest, TheFifthPassedLevelUnlocksSkinFourShownAtTheNextLevelStart) {
    json prefs = ints({{"LevelPassed", 4}, {"unlockLevel_0", 4}});
    // Added separately because ints() wraps values as int entries, while this one is a string
    // entry.
    prefs["version"] = {{"string", "1.0.1"}};
    // The win dialog's next button, then the tip's use-now button once its progress has run.
    const json dump = run(prefs,
                          "{\"frame\": 500, \"tapObject\": \"win/panel/next\"}\n"
                          "{\"frame\": 800, \"tapObject\": \"manUnlock/panel/useNow\"}\n",
                          "--play-solution --scene Section_1_5 --frames 820");
    EXPECT_EQ(dump["scene"], "Section_1_6");
    EXPECT_EQ(pref(dump, "unlockedMans"), "0.4");
    EXPECT_EQ(pref(dump, "manStyle"), "4");
}

TEST_F(SkinsDriverTest, AtGlobalLevelTwelveTheOfferedSkinIsOwnedByItsVideoWhichIsTheTenth) {
    // Every level before Section_4_3 passed (global level 13, index 12) with three stars, nine
    // videos watched; the remote configuration names skin "12" as the promoted one.
    json prefs = ints({{"LevelPassed", 12}, {"unlockLevel_0", 10}, {"unlockLevel_1", 2}, {"VideoWatchedCount", 9}});
    // The ten and two levels starred here must match unlockLevel_0 and unlockLevel_1 above, which
    // add up to LevelPassed 12.
    for (int l = 0; l < 10; ++l) prefs["levelStar_0_" + std::to_string(l)] = {{"int", 3}};
    for (int l = 0; l < 2; ++l) prefs["levelStar_1_" + std::to_string(l)] = {{"int", 3}};
    prefs["version"] = {{"string", "1.0.1"}};
    fs::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data/remote.data") << R"({"promote_man_id": "12"})";
    const std::string play = "{\"frame\": 240, \"tapObject\": \"Canvas/play\"}\n";
    const json offered = run(prefs, play, "--clock 1700000000 --frames 420");
    EXPECT_EQ(offered["scene"], "Section_4_3");
    EXPECT_EQ(pref(offered, "ManPromoteShowCount"), "1");
    // Starts again from the same prefs, so the count goes from 9 to 10 in this run alone; the
    // video tap at frame 440 lies past the 420 frames of the first run.
    const json watched = run(prefs, play + "{\"frame\": 440, \"tapObject\": \"limitedSkin/panel/video\"}\n"
                                           "{\"frame\": 540, \"tap\": [980, 110]}\n",
                             "--clock 1700000000 --ad video-length=1 --frames 600");
    EXPECT_EQ(pref(watched, "unlockedMans"), "0.38.12");
    EXPECT_EQ(pref(watched, "VideoWatchedCount"), "10");
    EXPECT_EQ(pref(watched, "PromoteManUnlocked"), "1");
    bool announced = false;
    for (const json& root : watched["objects"]) announced |= root["name"] == "manUnlock";
    EXPECT_TRUE(announced);
}

}  // namespace
}  // namespace douse::test
