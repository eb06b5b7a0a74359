/*
 * Runs the real game without a window and checks the rewards from the JSON dump of each run. A
 * test seeds the save, starts the game with a script of taps, a fixed clock and a number of
 * frames, then reads the rewards and preferences. All runs of a test share one directory, so a
 * claim made in one run is found by the next unless the save is seeded again. Taps are tied to
 * frame numbers, so the scripts depend on when the dialogs open.
 */
#include <gtest/gtest.h>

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

// 19675 x 86400 is 1699920000, which leaves 80000 seconds into the day. Adding 60 stays on that
// day and adding 86400 reaches the next.
constexpr long long kClock = 1700000000;  // 22:13:20 of epoch day 19675
constexpr int kDay = 19675;

// The game binary, headless from its first scene (a returning player, so Home opens), on one
// save across runs: the README's way of checking the rewards.
class RewardsDriverTest : public ::testing::Test {
protected:
    // Replaces the whole save and adds the version entry to whatever is passed, so even an empty
    // seed makes a returning player. Each entry names its type, as in {"int": 15}.
    void seed(json entries) {
        entries["version"] = {{"string", "1.0.1"}};
        std::ofstream(dir / "prefs.json") << json{{"version", 1}, {"entries", entries}}.dump();
    }
    json run(const std::string& script, const std::string& args) { return runHeadlessGame(dir.path(), script, args); }
    static std::string clock(long long seconds) { return "--clock " + std::to_string(seconds) + " "; }
    // A null entry reads as 0, the same as a stored 0.
    static int pref(const json& dump, const std::string& key) {
        const json& entry = dump["prefs"][key];
        return entry.is_null() ? 0 : entry["value"].get<int>();
    }

    TempDir dir{"rewards-driver"};
};

// Taps the claim of btn1, which fits coin and hint steps; a lottery step shows btn2 and needs its
// own script.
constexpr const char* kClaim = "{\"frame\": 300, \"tapObject\": \"dailyReward/panel/btn1/claim\"}\n";

TEST_F(RewardsDriverTest, TheDailyRewardComesOncePerDayAndAfterTheFirstOnlyWithAVideo) {
    seed(json::object());
    json d = run(kClaim, clock(kClock) + "--ad fill=0 --frames 400");  // no video anywhere
    EXPECT_EQ(d["rewards"]["coins"], 200);
    EXPECT_EQ(pref(d, "DailyRewardClaimCount"), 1);
    EXPECT_EQ(pref(d, "LastDailyRewardClaim"), kDay);

    // No new seed here: the save still holds the claim of the first run, which the later runs
    // depend on.
    d = run("", clock(kClock + 60) + "--frames 300");  // the same day, with a video
    EXPECT_EQ(d["rewards"]["dailyReward"]["open"], false);
    d = run("", clock(kClock + 86400) + "--ad fill=0 --frames 300");  // the next day, no video
    EXPECT_EQ(d["rewards"]["dailyReward"]["open"], false);
    d = run("", clock(kClock + 86400) + "--frames 300");  // the next day, a video ready
    EXPECT_EQ(d["rewards"]["dailyReward"]["open"], true);
    EXPECT_EQ(d["rewards"]["dailyReward"]["buttons"], "claim+video");
}

TEST_F(RewardsDriverTest, SixteenClaimsEndTheLadder) {
    // With 15 claims stored, the next one is the last step, worth 20000 coins.
    seed({{"DailyRewardClaimCount", {{"int", 15}}}, {"LastDailyRewardClaim", {{"int", kDay - 1}}}});
    json d = run(kClaim, clock(kClock) + "--frames 400");
    EXPECT_EQ(d["rewards"]["coins"], 20000);
    EXPECT_EQ(pref(d, "DailyRewardClaimCount"), 16);
    // Three days later and with videos available, only the finished ladder can keep the reward
    // from being offered.
    d = run("", clock(kClock + 3 * 86400) + "--frames 300");
    EXPECT_EQ(d["rewards"]["dailyReward"]["offered"], false);
    EXPECT_EQ(d["rewards"]["dailyReward"]["open"], false);
}

// The daily reward's lottery step: the first spin ever, then a spin again by video.
TEST_F(RewardsDriverTest, TheFirstSpinStopsOn700AndTheSecondOffers1000Tripled) {
    // Three claims made puts the player on the fourth step, the lottery.
    seed({{"DailyRewardClaimCount", {{"int", 3}}}, {"LastDailyRewardClaim", {{"int", kDay - 1}}}});
    const std::string script =
        "{\"frame\": 300, \"tapObject\": \"dailyReward/panel/btn2/claim\"}\n"
        "{\"frame\": 360, \"tapObject\": \"lottery/panel/spin\"}\n"
        "{\"frame\": 700, \"tapObject\": \"lottery/panel/later/again\"}\n"
        "{\"frame\": 780, \"tap\": [980, 110]}\n";
    // Stops at frame 690, before the tap on "again" at frame 700, so the dump shows the state
    // after the first spin alone.
    const json first = run(script, clock(kClock) + "--ad video-length=1 --frames 690");
    EXPECT_EQ(first["rewards"]["coins"], 700);
    EXPECT_EQ(first["rewards"]["lottery"]["target"], 4);
    EXPECT_FALSE(first["rewards"].contains("tripleOffer"));

    // Seeds the save again, so the second run replays the same script from the start and goes on
    // through the second spin.
    seed({{"DailyRewardClaimCount", {{"int", 3}}}, {"LastDailyRewardClaim", {{"int", kDay - 1}}}});
    const json second = run(script, clock(kClock) + "--ad video-length=1 --frames 1150");
    EXPECT_EQ(second["rewards"]["lottery"]["target"], 6);
    EXPECT_EQ(second["rewards"]["tripleOffer"]["coins"], 1000);
    EXPECT_EQ(second["rewards"]["coins"], 700);  // the 1000 wait for the offer's answer
}

TEST_F(RewardsDriverTest, AChestUntouchedForTwoHoursHolds2000AndAClockSetBackEmptiesIt) {
    const std::string win = "--play-solution --scene Section_1_2 " + clock(kClock);
    // The 16 claims keep the daily reward from being offered, and a start 7200 seconds ago fills
    // the chest to its 2000 coins.
    seed({{"DailyRewardClaimCount", {{"int", 16}}}, {"TimeGoldBeginTime", {{"string", std::to_string(kClock - 7200)}}}});
    json d = run("{\"frame\": 620, \"tapObject\": \"win/panel/timeGold/claim\"}\n", win + "--frames 700");
    EXPECT_EQ(d["rewards"]["tripleOffer"]["coins"], 2000);
    EXPECT_EQ(d["rewards"]["tripleOffer"]["videoFrom"], "timeGoldTripple");

    // The stored start lies an hour after the device's clock.
    seed({{"DailyRewardClaimCount", {{"int", 16}}}, {"TimeGoldBeginTime", {{"string", std::to_string(kClock + 3600)}}}});
    d = run("", win + "--frames 620");
    const json& chest = d["rewards"]["chest"];
    EXPECT_EQ(chest["shown"], true);
    // The elapsed time would be -3600 seconds and is held at 0, so the chest shows no coins, its
    // full two hours left and no claim button.
    EXPECT_EQ(chest["timeUsed"], 0.0);
    EXPECT_EQ(chest["coins"], 0);
    EXPECT_EQ(chest["time"], "02:00:00");
    EXPECT_EQ(chest["claim"], false);
}

}  // namespace
}  // namespace douse::test
