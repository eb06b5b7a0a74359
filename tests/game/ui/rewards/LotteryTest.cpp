/*
 * Checks the lottery wheel from the number drawn to the prize paid. A draw picks a segment by
 * cumulative chance, the segment fixes the stop angle, and when the wheel stops the prize is paid
 * at once, handed to the triple offer or shown as a skin unlock. Spins run in real time, so a test
 * must let about five seconds pass before it looks at the prize. The random engine behind
 * L::draws() is shared state, which a test seeds just before the spin it wants to steer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/ui/Image.h"
#include "game/skins/DialogManUnlock.h"
#include "game/ui/rewards/DialogLotteryTripple.h"
#include "tests/game/ui/rewards/RewardsTestSupport.h"

namespace douse::test {
namespace {

using L = DialogLottery;

TEST(LotteryDraw, TheFirstSegmentWhoseCumulativeChanceExceedsTheDrawWins) {
    const std::vector<int> chance = L::wheelChance();
    // Pairs on both sides of a boundary pin the strict comparison: 9 is still segment 0, while 10
    // already belongs to segment 1. The draw 100 lies beyond every cumulative chance and falls
    // back to segment 0.
    const std::pair<int, int> cases[] = {{0, 0},  {9, 0},  {10, 1}, {24, 1}, {25, 2}, {35, 3}, {64, 4},
                                         {65, 5}, {72, 5}, {73, 6}, {87, 6}, {88, 7}, {99, 7}, {100, 0}};
    for (auto [r, segment] : cases) EXPECT_EQ(L::segmentForDraw(r, chance), segment) << "r = " << r;
}

TEST(LotteryDraw, EveryStopAngleIsFiveTurnsPlusTheSegmentsCentreUnderThePointer) {
    for (int segment = 0; segment < L::kSegments; ++segment) {
        const float angle = L::stopAngle(segment);
        EXPECT_LE(angle, -1800.0f);
        // The art puts segment i from 45 i to 45 i + 45 degrees counter-clockwise from the top.
        EXPECT_NEAR(std::fmod(angle + 45.0f * segment + 22.5f, 360.0f), 0.0f, 1e-3) << segment;
    }
    EXPECT_FLOAT_EQ(L::stopAngle(4), -2002.5f);
}

class LotteryTest : public RewardsTest {
protected:
    void SetUp() override { openHome(noVideos()); }

    // The from text says who opened the wheel; "dialyReward" makes the spin free even when the
    // lottery has been used.
    L* openWheel(const std::string& from = "") { return show<L>(DialogType::lottery, DialogShow::OVER_CURRENT, from); }
    // The next draw lands on the skin segment (r of 88 or more).
    static void nextDrawOnSegmentSeven() {
        // Tries seeds on a separate engine until the first number is 88 or more, then gives that
        // seed to the wheel's engine. This relies on the wheel drawing from 0 to 99 in the same
        // way, with no other draw in between.
        for (uint32_t seed = 1;; ++seed) {
            std::mt19937 probe(seed);
            if (std::uniform_int_distribution<int>(0, 99)(probe) >= 88) {
                L::draws().seed(seed);
                return;
            }
        }
    }
    static void ownEveryLotterySkin() {
        for (const ManConfig& man : ManStyleManager::instance().getMansByType(ManConfig::TYPE_LOTTERY))
            PrefManager::unlockMan(man.manID);
    }
};

TEST_F(LotteryTest, TheFirstSpinPays700AtOnceAndTheSecondOffers1000Tripled) {
    L* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(L::isShowing);
    EXPECT_TRUE(wheel->btnSpin->activeSelf());
    EXPECT_FALSE(wheel->btnSpin1->activeSelf());
    EXPECT_FALSE(wheel->btnLater->activeSelf());

    click(wheel->btnSpin.get());
    // Called directly, past the button, so the wheel's own check has to refuse it.
    wheel->onSpin();  // a second spin while the wheel turns spins nothing
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_EQ(wheel->lastTarget(), 4);
    frames(60);
    // Until the prize is paid the spin is not stored: a kill now leaves it unmade, not lost.
    EXPECT_EQ(savedInt("LotteryCount"), 0);
    EXPECT_EQ(savedInt("LotteryUsed"), 0);
    EXPECT_FALSE(wheel->closeBtn->activeSelf());
    // The 60 frames above have used up part of the turn, so less waiting is needed than the 5.1 s
    // of a whole spin.
    realSecondsPass(4.1f);
    EXPECT_EQ(PrefManager::getCoin(), 700);
    EXPECT_EQ(savedInt("coin"), 700);
    EXPECT_EQ(savedInt("LotteryCount"), 1);
    EXPECT_EQ(find<DialogLotteryTripple>(), nullptr);
    EXPECT_TRUE(wheel->btnLater->activeSelf());
    EXPECT_FLOAT_EQ(wheel->lottery->transform().localRotation(), L::stopAngle(4));

    // The finished video starts the second spin by itself, without a tap on the wheel.
    videoCompleted("SpinAgain");
    EXPECT_EQ(wheel->lastTarget(), 6);
    realSecondsPass(5.1f);
    auto* offer = find<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->coins, 1000);
    EXPECT_EQ(offer->videoFrom, "lotteryTripple");
    EXPECT_EQ(PrefManager::getCoin(), 700);  // nothing until the offer answers
    EXPECT_EQ(savedInt("LotteryCount"), 1);
    videoCompleted("lotteryTripple");
    // The 700 of the first spin plus 3 x 1000 from the offer. The spin is counted only now,
    // together with its prize.
    EXPECT_EQ(PrefManager::getCoin(), 3700);
    EXPECT_EQ(savedInt("LotteryCount"), 2);
    frames(1);
    EXPECT_TRUE(wheel->btnLater->activeSelf());
}

TEST_F(LotteryTest, SegmentSevenIsTheNextLotterySkinAnd1200CoinsOnceAllAreOwned) {
    // The first two spins of a new player stop on segments 4 and 6 without any seeding; with this
    // count stored, the seeded draw decides instead.
    PrefManager::setLotteryCount(L::MAX_SPIN_COUNT);
    const std::vector<ManConfig> skins = ManStyleManager::instance().getMansByType(ManConfig::TYPE_LOTTERY);
    ASSERT_GE(skins.size(), 2u);
    PrefManager::unlockMan(skins[0].manID);  // the first is owned: the wheel offers the second
    L* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->types[7], L::MAN);
    EXPECT_EQ(wheel->values[7], skins[1].manID);
    EXPECT_TRUE(wheel->skinObj->activeSelf());
    EXPECT_FALSE(wheel->replaceObj->activeSelf());

    nextDrawOnSegmentSeven();
    click(wheel->btnSpin.get());
    realSecondsPass(5.1f);
    EXPECT_TRUE(ManStyleManager::isOwned(skins[1].manID));
    EXPECT_EQ(DialogManUnlock::unlockManID, skins[1].manID);
    EXPECT_EQ(currentType(), DialogType::manUnlock);

    ownEveryLotterySkin();
    // The skins were unlocked straight in the preferences while the wheel was open, so segment 7
    // is rebuilt by hand before its new prize is checked.
    wheel->refreshManItem();
    EXPECT_EQ(wheel->types[7], L::COIN_ADD);
    EXPECT_EQ(wheel->values[7], "1200");
    EXPECT_FALSE(wheel->skinObj->activeSelf());
    EXPECT_TRUE(wheel->replaceObj->activeSelf());
    nextDrawOnSegmentSeven();
    wheel->onSpin();
    realSecondsPass(5.1f);
    auto* offer = find<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    // The replacement coins go through the triple offer, as the 1000 do, and are not paid at once
    // like the 700.
    EXPECT_EQ(offer->coins, 1200);
}

TEST_F(LotteryTest, ALotteryFromTheDailyRewardSpinsFreeAndOpensTheStorePageWhenItCloses) {
    ASSERT_EQ(RemoteConfig::Instance().freePrize_status, 1);
    // Stored for the rest of the test, so the free spin further down can come only from the way
    // the wheel was opened.
    PrefManager::setLotteryUsed();
    L* paid = openWheel();
    ASSERT_NE(paid, nullptr);
    EXPECT_FALSE(paid->btnSpin->activeSelf());  // a used lottery asks for a video
    EXPECT_TRUE(paid->btnSpin1->activeSelf());
    paid->Close();
    realSecondsPass(0.3f);
    EXPECT_FALSE(L::isShowing);

    // Openings are compared with this starting count, so links opened earlier do not matter.
    const int opened = AppInfo::openedURLCount();
    L* wheel = openWheel("dialyReward");
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->btnSpin->activeSelf());
    EXPECT_FALSE(wheel->btnSpin1->activeSelf());
    wheel->Close();
    realSecondsPass(0.3f);
    EXPECT_EQ(AppInfo::openedURLCount(), opened + 1);
    EXPECT_EQ(AppInfo::lastOpenedURL(), "https://douse.example.com/more-games");

    // Only http and https links leave the game.
    L* odd = openWheel("dialyReward");
    odd->storeUrl = "intent://store/app";
    odd->Close();
    realSecondsPass(0.3f);
    // The count has not moved since the previous wheel closed, so the odd link was dropped.
    EXPECT_EQ(AppInfo::openedURLCount(), opened + 1);
}

TEST_F(LotteryTest, TheBackKeyWaitsForTheTurningWheel) {
    L* wheel = openWheel();
    click(wheel->btnSpin.get());
    frames(30);
    backKey();
    EXPECT_EQ(currentType(), DialogType::lottery);
    realSecondsPass(5);
    // The ignored back key did not cost the prize; only after it is paid does the same key close
    // the wheel.
    EXPECT_EQ(PrefManager::getCoin(), 700);
    backKey();
    realSecondsPass(0.3f);
    EXPECT_EQ(find<L>(), nullptr);
}

}  // namespace
}  // namespace douse::test
