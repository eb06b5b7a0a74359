#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/rewards/DialogLotteryTripple.h"
#include "game/ui/rewards/TimeGold.h"
#include "tests/game/ui/rewards/RewardsTestSupport.h"

namespace douse::test {
namespace {

// Particle effects of the chest now in the scene, by their template's name.
int countNamed(const std::string& name) {
    int n = 0;
    for (ParticleSystem* p : GameObject::findObjectsOfType<ParticleSystem>()) n += p->gameObject()->name() == name;
    return n;
}

// The chest of the game's template on the home screen, whose dialogs hold the triple offer;
// the default remote settings: a 7200 s chest of 2000 coins, 2000/720 coins a step.
class TimeGoldTest : public RewardsTest {
protected:
    void SetUp() override { openHome(noVideos()); }

    // A chest whose filling began `ago` seconds before now (stored as the game stores it).
    TimeGold* placeChest(double ago) {
        PrefManager::setTimeGoldBeginTime(EpochClock::nowSeconds() - ago);
        GameObject* made = Templates::instantiate("Rewards/TimeGold", {0, 0}, 0.0f, &GameObject::find("Canvas")->transform());
        frames(1);
        return made ? made->getComponent<TimeGold>() : nullptr;
    }
    static double savedStart() {
        double start = 0;
        PrefManager::parseTime(savedString("TimeGoldBeginTime"), start);
        return start;
    }
};

TEST_F(TimeGoldTest, ASmallClaimPaysAtOnceRestartsTheChestAndCountsOnce) {
    TimeGold* chest = placeChest(600);  // 60 steps
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->coinAdd, 167);
    EXPECT_EQ(chest->value->text, "167");
    EXPECT_EQ(chest->time->text, "01:50:00");
    EXPECT_TRUE(chest->claim->activeSelf());

    const double claimedAt = EpochClock::nowSeconds();
    click(chest->claim.get());
    click(chest->claim.get());  // a second tap before the chest reacts
    EXPECT_EQ(PrefManager::getCoin(), 167);
    EXPECT_EQ(savedInt("coin"), 167);              // the coins and the restart are on disk together
    EXPECT_NEAR(savedStart(), claimedAt, 1e-3);
    EXPECT_EQ(find<DialogLotteryTripple>(), nullptr);
    frames(1);
    EXPECT_EQ(chest->coinAdd, 0);
    EXPECT_FALSE(chest->claim->activeSelf());
    EXPECT_EQ(chest->time->text, "02:00:00");
}

TEST_F(TimeGoldTest, AClaimOfHalfAChestWaitsForTheTripleOfferAndAKillLosesNothing) {
    TimeGold* chest = placeChest(3600);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->coinAdd, 1000);
    const double oldStart = savedStart();
    click(chest->claim.get());
    click(chest->claim.get());
    frames(1);
    auto* offer = find<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(GameObject::findObjectsOfType<DialogLotteryTripple>().size(), 1u);
    EXPECT_EQ(offer->coins, 1000);
    EXPECT_EQ(offer->videoFrom, "timeGoldTripple");
    EXPECT_EQ(currentType(), DialogType::lotteryTripple);
    // Nothing is paid yet and the chest shows empty; the save still holds the full chest, so a
    // kill now would find it again at the next start.
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_EQ(chest->coinAdd, 0);
    EXPECT_TRUE(chest->isAwaitingTripple());
    EXPECT_EQ(savedStart(), oldStart);
    EXPECT_EQ(savedInt("coin"), 0);

    advanceClock(5);
    videoCompleted("timeGoldTripple");
    EXPECT_EQ(PrefManager::getCoin(), 3000);
    EXPECT_EQ(savedInt("coin"), 3000);
    // The new chest began at the claim, not at the offer's answer.
    EXPECT_NEAR(savedStart(), EpochClock::nowSeconds() - 5, 1e-3);
    EXPECT_FALSE(chest->isAwaitingTripple());
}

TEST_F(TimeGoldTest, AFullChestShowsOneFullEffectAndEveryLaterStepOneStepEffect) {
    PrefManager::setCoin(0);
    TimeGold* chest = placeChest(EpochClock::nowSeconds());  // never claimed: the stored start is 0
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->coinAdd, 2000);
    EXPECT_EQ(chest->time->text, "FULL");
    EXPECT_EQ(chest->value->text, "2.0k");
    EXPECT_TRUE(chest->shine->activeSelf());
    frames(30);
    EXPECT_EQ(countNamed("ChestFull"), 1);  // never a second one

    click(chest->claim.get());
    frames(1);
    click(GameObject::find("lotteryTripple/panel/take"));
    frames(2);
    EXPECT_EQ(PrefManager::getCoin(), 2000);
    EXPECT_EQ(countNamed("ChestFull"), 0);
    EXPECT_FALSE(chest->shine->activeSelf());

    advanceClock(10);  // the first step after a claim: no effect
    frames(1);
    EXPECT_EQ(chest->coinAdd, 3);
    EXPECT_EQ(countNamed("ChestStep"), 0);
    advanceClock(10);
    frames(1);
    EXPECT_EQ(chest->coinAdd, 6);
    EXPECT_EQ(countNamed("ChestStep"), 1);
    frames(1);
    EXPECT_EQ(countNamed("ChestStep"), 1);  // one per step, not one a frame
}

TEST_F(TimeGoldTest, TheChestFillsWhileTheGameIsPausedAndAClockSetBackEmptiesIt) {
    TimeGold* chest = placeChest(0);
    ASSERT_NE(chest, nullptr);
    Time::setTimeScale(0);
    advanceClock(25);
    frames(1);
    EXPECT_EQ(chest->coinAdd, 6);
    EXPECT_FLOAT_EQ(chest->progress->fillAmount, 0.5f);
    EXPECT_TRUE(chest->claim->activeSelf());

    // The device clock set an hour back, before the start of the filling.
    advanceClock(-3600);
    frames(1);
    EXPECT_EQ(chest->timeUsed, 0);
    EXPECT_EQ(chest->coinAdd, 0);
    EXPECT_EQ(chest->time->text, "02:00:00");
    EXPECT_FALSE(chest->claim->activeSelf());
}

}  // namespace
}  // namespace douse::test
