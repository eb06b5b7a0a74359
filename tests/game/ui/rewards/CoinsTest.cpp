/*
 * Checks the coin balance and the display that follows it. A change is saved and announced on the
 * event bus, and the display then counts towards the new balance over several frames, with a bump,
 * a sound and particles for gains only. Frames are counted at 60 a second, so the numbers passed
 * to frames() place each check at a point of that animation.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/rewards/Coins.h"
#include "tests/game/ui/rewards/RewardsTestSupport.h"

namespace douse::test {
namespace {

std::vector<ParticleSystem*> gainEffects() {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : GameObject::findObjectsOfType<ParticleSystem>())
        if (p->gameObject()->name() == "CoinGain") out.push_back(p);
    return out;
}

TEST_F(RewardsTest, UpdateCoinIsOnDiskAtOnceAnnouncedAndNeverWraps) {
    openHome(noVideos());
    int announced = 0;
    Handler<void()> counter = Handler<void()>::callable([&] { ++announced; });
    MessageManager::instance().Subscribe(Event::COIN_UPDATE, counter);

    Coins::updateCoin(200, "dailyReward");
    EXPECT_EQ(PrefManager::getCoin(), 200);
    EXPECT_EQ(savedInt("coin"), 200);  // before the frame ends: a kill now keeps it
    Coins::updateCoin(-50, "unlockMan");
    EXPECT_EQ(savedInt("coin"), 150);
    EXPECT_EQ(announced, 2);

    // Starts 5 below the largest 32-bit value, so adding 100 would pass it by 95. The balance must
    // stop at the limit and not turn negative.
    PrefManager::setCoin(std::numeric_limits<int32_t>::max() - 5);
    Coins::updateCoin(100, "Lottery");
    EXPECT_EQ(PrefManager::getCoin(), std::numeric_limits<int32_t>::max());
    // The handler refers to a local variable, so it has to leave the bus before the test returns.
    MessageManager::instance().Unsubscribe(Event::COIN_UPDATE, counter);
}

TEST_F(RewardsTest, TheDisplayCelebratesGainsAndCountsSpendsDownQuietly) {
    openHome(noVideos());
    Coins* display = GameObject::find("Canvas/coin")->getComponent<Coins>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->coinTxt->text, "0");
    EXPECT_EQ(display->layer, GameObject::find("Canvas")->getComponent<Canvas>()->sortingOrder);

    Time::setTimeScale(0);  // as under a reward dialog
    // Emptied so that an entry found later shows that the sound was used since this point.
    SoundManager::Instance()->soundCache.clear();
    Coins::updateCoin(300, "shopVideo");
    frames(4);
    EXPECT_GT(display->icon->transform().localScale().x, 1.5f);  // the bump towards 1.8
    frames(5);  // 0.15 s: on the way up
    EXPECT_GT(display->coinCount, 0);
    EXPECT_LT(display->coinCount, 300);
    // Now 4 + 5 + 12 = 21 frames, or 0.35 s: count and bump are both over.
    frames(12);
    EXPECT_EQ(display->coinTxt->text, "300");
    EXPECT_FLOAT_EQ(display->icon->transform().localScale().x, 1.0f);
    EXPECT_TRUE(SoundManager::Instance()->soundCache.count(Sound::coins));
    ASSERT_EQ(gainEffects().size(), 1u);
    EXPECT_TRUE(gainEffects()[0]->drawWithUi);
    EXPECT_EQ(gainEffects()[0]->sortingOrder, display->layer + 1);

    frames(80);  // the effect is gone
    SoundManager::Instance()->soundCache.clear();
    Coins::updateCoin(-100, "unlockMan");
    // As long as the gain took, yet the count falls from 300 to 200 without sound, particles or
    // bump.
    frames(21);
    EXPECT_EQ(display->coinTxt->text, "200");
    EXPECT_FALSE(SoundManager::Instance()->soundCache.count(Sound::coins));
    EXPECT_TRUE(gainEffects().empty());
    EXPECT_FLOAT_EQ(display->icon->transform().localScale().x, 1.0f);

    // Two gains in quick succession: two effects; the count goes on from the shown number.
    Coins::updateCoin(10, "Lottery");
    frames(3);
    // Taken in the middle of the first count, between 200 and 210. The second gain must go on from
    // here; starting over at 200 would make the number jump back.
    const int shownBetween = display->coinCount;
    Coins::updateCoin(10, "Lottery");
    frames(1);
    EXPECT_EQ(gainEffects().size(), 2u);
    EXPECT_GE(display->coinCount, shownBetween);
    frames(20);
    EXPECT_EQ(display->coinTxt->text, "220");
}

}  // namespace
}  // namespace douse::test
