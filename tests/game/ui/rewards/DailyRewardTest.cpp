/*
 * Checks when the daily reward is offered, what each of its sixteen steps gives, and how its
 * dialog opens on the home screen. The tests write the claim count and the day of the last claim,
 * then compare the dialog, the preferences in memory and the save on disk. The base class holds
 * the clock at 10:00 of day kToday, so a last claim on kToday - 1 means a new day has begun. The
 * claim count doubles as the index of the next step: with 6 claims stored, step 7 is the current
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/DialogManUnlock.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/rewards/DailyRewardItem.h"
#include "tests/game/ui/rewards/RewardsTestSupport.h"

namespace douse::test {
namespace {

using D = DialogDailyReward;

// One row of the due rule. videoReady picks the ad settings and is then checked against what the
// ads manager reports; due is the expected answer at 10:00 of day kToday.
struct DueCase {
    const char* name;
    int claimed;
    int lastDay;       // relative to today; kNever for 0 (never claimed)
    bool videoReady;
    bool loadFailed;   // a video load failure was recorded
    bool due;
};
// Compared by equality and never added to kToday: the test stores day 0 for it.
constexpr int kNever = -100000;

class DailyRewardDueTest : public RewardsTest, public ::testing::WithParamInterface<DueCase> {};

// One claim per local calendar day, from the first moment of the next day; after the first
// claim only while a video can be offered; never after 16 claims.
TEST_P(DailyRewardDueTest, OfferedOncePerDayAndLaterOnlyWithAVideo) {
    const DueCase& c = GetParam();
    openHome(c.videoReady ? AdNetworkSettings{} : noVideos());
    frames(40);  // a video loads in 0.5 s
    // Asserted, so a row stops here if the ads are not in the state that its expected answer rests
    // on.
    ASSERT_EQ(AdsManager::Instance()->isRewardVideoReady(), c.videoReady);
    // Set by hand because missing fill and a failed load are different cases: with one claim made
    // and no video, the next day is not due, but becomes due once a failure reason is recorded.
    if (c.loadFailed) AdsManager::Instance()->rewardVideoLoadFailReason = 3;
    PrefManager::setDailyRewardClaimCount(c.claimed);
    // Offsets count in days: -9 stores day 19666, and 2 stores day 19677, which lies after the
    // held clock.
    PrefManager::setLastDailyRewardClaim(c.lastDay == kNever ? 0 : kToday + c.lastDay);
    EXPECT_EQ(D::isShouldShow(), c.due);
    // The first moment of the next day counts, not 24 hours later.
    if (c.lastDay == 0) {
        // One second into day 19676, only about 14 hours after the held 10:00, so a rule that
        // waited for 24 hours would fail here.
        EpochClock::setNow((kToday + 1) * kDaySeconds + 1);
        // Of the two rows claimed today, the one with a video becomes due and the one without
        // stays closed.
        EXPECT_EQ(D::isShouldShow(), c.claimed < D::kStepCount && (c.videoReady || c.loadFailed));
    }
}

// Each refusal is set apart by its row. LadderFinished has a new day and a video, so only the 16
// claims can refuse it. ClockSetBeforeTheLastClaim needs a rule that asks for a later day, not
// merely a different one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardDueTest,
    ::testing::Values(DueCase{"FirstClaimEverWithoutAVideo", 0, kNever, false, false, true},
                      DueCase{"ClaimedTodayWithAVideo", 1, 0, true, false, false},
                      DueCase{"ClaimedTodayWithoutAVideo", 1, 0, false, false, false},
                      DueCase{"NextDayWithoutAVideo", 1, -1, false, false, false},
                      DueCase{"NextDayWithAVideo", 1, -1, true, false, true},
                      DueCase{"NextDayAfterAVideoLoadFailure", 1, -1, false, true, true},
                      DueCase{"MissedDaysLoseNothing", 5, -9, true, false, true},
                      DueCase{"ClockSetBeforeTheLastClaim", 5, 2, true, false, false},
                      DueCase{"LadderFinished", 16, -1, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ladder as the player sees it: what each step gives and which buttons it offers.
struct Step {
    int kind;
    int amount;  // coins or hints; for skins the k-th daily skin
};
// Indexed by the number of claims already made, so entry 0 is the first gift. The skin entries use
// indexes 0 to 2, which is why the ladder test requires at least three daily skins. The amount of
// a lottery step is not read.
const std::vector<Step> kLadder = {{D::COIN_ADD, 200},  {D::COIN_ADD, 800}, {D::HINT_ADD, 2},  {D::LOTTERY, 0},
                                   {D::MAN, 0},         {D::HINT_ADD, 3},   {D::COIN_ADD, 2000}, {D::COIN_ADD, 3000},
                                   {D::MAN, 1},         {D::LOTTERY, 0},    {D::MAN, 2},       {D::COIN_ADD, 5000},
                                   {D::LOTTERY, 0},     {D::COIN_ADD, 8000}, {D::COIN_ADD, 12000}, {D::COIN_ADD, 20000}};

TEST_F(RewardsTest, EveryStepOfTheLadderGivesItsGiftOnceAndSixteenEndIt) {
    const std::vector<ManConfig> dailySkins = ManStyleManager::instance().getMansByType(ManConfig::TYPE_DAILY);
    ASSERT_GE(dailySkins.size(), 3u);
    for (int n = 0; n < D::kStepCount; ++n) {
        SCOPED_TRACE("step " + std::to_string(n + 1));
        const Step& step = kLadder[n];
        // Each pass plants a player who is about to take step n + 1, with no coins or hints, and
        // loads the home scene again, so the amounts checked below come from this step alone.
        PrefManager::setDailyRewardClaimCount(n);
        PrefManager::setLastDailyRewardClaim(kToday - 1);
        PrefManager::setCoin(0);
        PrefManager::setHintCount(0);
        openHome(noVideos());
        auto* daily = show<D>(DialogType::dailyReward);
        ASSERT_NE(daily, nullptr);
        // Skins and spins show only btn2 with its plain claim; coins and hints show btn1, so the
        // claim must be pressed on the matching one.
        const bool single = step.kind == D::MAN || step.kind == D::LOTTERY;
        EXPECT_EQ(daily->btn1->activeSelf(), !single);  // no tripling of skins and spins
        EXPECT_EQ(daily->btn2->activeSelf(), single);

        click(single ? daily->claim2.get() : daily->claim1.get());
        click(single ? daily->claim2.get() : daily->claim1.get());  // a second tap grants nothing more
        // Calls the handler directly, so the guard against a second grant has to sit in the claim
        // itself and not only in the button.
        daily->onClaim();
        EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), n + 1);
        EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), kToday);
        // Read before another frame runs, so the claim itself must hand the new count to the
        // store.
        EXPECT_EQ(savedInt("DailyRewardClaimCount"), n + 1);  // on disk with its gift
        frames(1);
        switch (step.kind) {
            case D::COIN_ADD:
                EXPECT_EQ(PrefManager::getCoin(), step.amount);
                EXPECT_EQ(savedInt("coin"), step.amount);
                break;
            case D::HINT_ADD:
                EXPECT_EQ(PrefManager::getHintCount(), step.amount);
                EXPECT_EQ(savedInt("HintCount"), step.amount);
                break;
            case D::MAN: {
                const std::string id = dailySkins[step.amount].manID;
                EXPECT_TRUE(ManStyleManager::isOwned(id)) << id;
                EXPECT_EQ(DialogManUnlock::unlockManID, id);
                EXPECT_EQ(currentType(), DialogType::manUnlock);
                EXPECT_EQ(dialogs->current->from, "s");
                break;
            }
            case D::LOTTERY:
                EXPECT_EQ(currentType(), DialogType::lottery);
                EXPECT_EQ(dialogs->current->from, "dialyReward");
                break;
        }
        if (!single) {
            realSecondsPass(0.8f + 0.25f);  // closes 0.8 s later (real time), then hides
            EXPECT_EQ(find<D>(), nullptr);
        }
        EXPECT_FALSE(D::isShouldShow());  // not again today
    }
    // Five days on and with a load failure recorded, the day and video conditions both hold, so
    // only the count of 16 can refuse.
    EpochClock::setNow((kToday + 5) * kDaySeconds);
    AdsManager::Instance()->rewardVideoLoadFailReason = 3;
    EXPECT_FALSE(D::isShouldShow());  // the ladder is finished for good
}

TEST_F(RewardsTest, TheDailyVideoTriplesACoinStepAndItemsShowTheirState) {
    PrefManager::setDailyRewardClaimCount(6);  // step 7: 2000 coins
    PrefManager::setLastDailyRewardClaim(kToday - 1);
    openHome(noVideos());
    auto* daily = show<D>(DialogType::dailyReward);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->video->VideoFrom, "DailyReward");
    ASSERT_EQ(daily->stepItems().size(), 16u);
    // With 6 claims stored, items 0 to 5 are claimed, item 6 is current and the rest lie ahead;
    // one of each kind is checked.
    const DailyRewardItem* claimed = daily->stepItems()[2].get();
    const DailyRewardItem* current = daily->stepItems()[6].get();
    const DailyRewardItem* later = daily->stepItems()[7].get();
    EXPECT_EQ(claimed->bg->sprite, claimed->hasClaimed);
    EXPECT_FLOAT_EQ(claimed->txts[0]->color.a, 0.3f);
    EXPECT_FLOAT_EQ(claimed->imgs[0]->color.a, 0.3f);
    EXPECT_EQ(current->bg->sprite, current->canClaim);
    EXPECT_FLOAT_EQ(current->txts[0]->color.a, 1.0f);
    EXPECT_EQ(current->day->text, "Day 7");
    EXPECT_EQ(later->bg->sprite, later->futureClaim);

    videoCompleted("Win");  // another dialog's video
    EXPECT_EQ(PrefManager::getCoin(), 0);
    videoCompleted("DailyReward");
    // The repeated completion must change nothing: 3 x 2000 gives 6000 coins and one claim, not
    // 12000 and two.
    videoCompleted("DailyReward");
    EXPECT_EQ(PrefManager::getCoin(), 6000);
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 7);
}

TEST_F(RewardsTest, HomeOffersTheDailyRewardAfterAFifthOfASecondAndHidesTheBannerMeanwhile) {
    PrefManager::setDailyRewardClaimCount(0);
    PrefManager::setLastDailyRewardClaim(0);
    openHome(noVideos());
    Time::setTimeScale(0);  // even under a paused game
    // openHome has already run two frames, so this shows that the dialog waits before it opens.
    EXPECT_EQ(find<D>(), nullptr);
    frames(12);
    auto* daily = find<D>();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(D::isShowing);
    click(daily->claim1.get());
    EXPECT_EQ(PrefManager::getCoin(), 200);
    realSecondsPass(1.1f);
    EXPECT_EQ(find<D>(), nullptr);
    EXPECT_FALSE(D::isShowing);
}

}  // namespace
}  // namespace douse::test
