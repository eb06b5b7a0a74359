/*
 * Checks how a win is stored, announced and shown, including the offer that can come before the
 * win dialog. Each test sets up stored progress, opens a dialog with a number of stars and follows
 * its timed steps by running frames. Results pass through the saved preferences, the catalogue's
 * star totals and the event bus, so the store tests compare all three. The offer tests end by
 * checking that a win dialog has followed with the right stars.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/play/LevelResult.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/results/DialogCollectStar.h"
#include "tests/game/ui/results/ResultsTestSupport.h"

namespace douse::test {
namespace {

// One earlier state of level 1 and one new attempt. Passing and improving are separate: a replay
// going from 1 star to 3 updates the stars but is no first pass.
struct StoreCase {
    const char* name;
    int unlockLevel;  // stored before: 0 means level 1 was never passed
    int storedStars;
    int stars;        // of this attempt
    int expectStars;
    bool expectFirstPass;
    bool expectStarsUpdate;
};

// With storedWhenWon the level stored its result when it was won (so a kill before the dialog
// loses nothing); the dialog must then still announce each change once, and count nothing twice.
class DialogWinStoreTest : public ResultsTest, public ::testing::WithParamInterface<std::tuple<StoreCase, bool>> {};

TEST_P(DialogWinStoreTest, StoresOnlyABetterResultAndCountsOnlyAFirstPass) {
    const auto& [c, storedWhenWon] = GetParam();
    // The section's unlock count and the overall passed count are set to the same number, so that
    // both agree on whether the level was passed before.
    PrefManager::setUnlockLevel(0, c.unlockLevel);
    PrefManager::setLevelPassed(c.unlockLevel);
    PrefManager::setStar(0, 0, c.storedStars);
    LevelManager::onStarUpdate(0);  // the catalogue's sums follow the save
    const int totalBefore = LevelManager::totalStarGeted;
    // Created after the setup, so it counts only events from the store and the dialog. It lives
    // across both, which is how an announcement made twice would be noticed.
    EventCounter events;
    if (storedWhenWon) {
        LevelResult::store(0, 0, c.stars);
        EXPECT_EQ(PrefManager::getStar(0, 0), c.expectStars) << "on disk before the dialog opens";
        EXPECT_EQ(events.levelsPassed + events.starsUpdates.size(), 0u) << "announced by the dialog";
    }

    auto* win = open<DialogWin>(DialogType::win, c.stars);
    ASSERT_NE(win, nullptr);

    EXPECT_EQ(PrefManager::getStar(0, 0), c.expectStars);
    // Holds for every row: a first pass goes from 0 to 1, and a replay stays at 1.
    EXPECT_EQ(PrefManager::getUnlockLevel(0), 1);
    EXPECT_EQ(PrefManager::getLevelPassed(), 1);
    EXPECT_EQ(events.levelsPassed, c.expectFirstPass ? 1 : 0);
    // The event carries the section index, here 0, and not a number of stars.
    EXPECT_EQ(events.starsUpdates, c.expectStarsUpdate ? std::vector<int>{0} : std::vector<int>{});
    // The total is read after the store.
    const int total = totalBefore + c.expectStars - c.storedStars;
    EXPECT_EQ(win->starCountTxt->text, std::to_string(total) + "/" + std::to_string(LevelManager::totalStars));
}

// Four rows, each run with and without the early store, give eight tests. The name suffix keeps
// the two runs of a row apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogWinStoreTest,
    ::testing::Combine(::testing::Values(StoreCase{"FirstPass", 0, 0, 2, 2, true, true},
                                         StoreCase{"ReplayWithFewerStarsKeepsTheOld", 1, 3, 1, 3, false, false},
                                         StoreCase{"ReplayWithEqualStarsPublishesNothing", 1, 2, 2, 2, false, false},
                                         StoreCase{"ReplayWithMoreStars", 1, 1, 3, 3, false, true}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "StoredWhenWon" : "");
    });

TEST_F(ResultsTest, WinShowsTheEarnedStarsOneByOneThenTheButtons) {
    auto* win = open<DialogWin>(DialogType::win, 2);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->title->text, "Level 1");
    EXPECT_FALSE(win->nextBtn->activeSelf());
    EXPECT_FALSE(win->videoBtn->activeSelf());
    EXPECT_TRUE(win->stars[0]->activeSelf());
    // The checks follow the dialog's timeline: the first star at once, the second by 0.35 s, the
    // lottery button by 0.75 s and the others by 2.35 s.
    EXPECT_FALSE(win->stars[1]->activeSelf()) << "the second star waits for the first";
    wait(0.35f);
    EXPECT_TRUE(win->stars[1]->activeSelf());
    wait(0.4f);
    EXPECT_FALSE(win->stars[2]->activeSelf()) << "only the earned stars";
    EXPECT_TRUE(win->videoBtn->activeSelf());
    wait(1.6f);
    EXPECT_TRUE(win->nextBtn->activeSelf());
    EXPECT_TRUE(win->retryBtn->activeSelf());
    EXPECT_TRUE(win->levelBtn->activeSelf());
    EXPECT_TRUE(win->manBtn->activeSelf()) << "no promoted skin offer shown yet";
    EXPECT_FALSE(win->promoteBtn->activeSelf());
    EXPECT_TRUE(win->timeGold->activeSelf());
    EXPECT_FLOAT_EQ(win->stars[0]->transform().localScale().x, 1.0f);
    EXPECT_EQ(ads.banners, 1);
    EXPECT_EQ(DialogWin::showTimes, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the game stands still under the dialog";
}

TEST_F(ResultsTest, WinShowsOneDecorationAndThePromotedSkinsOnlyOnceItIsOwned) {
    // The order matters, because ownership is stored and stays set from the second pass on.
    for (bool owned : {false, true}) {
        if (owned) PrefManager::setPromoteManUnlocked();
        bool lastSeen = false;
        // The decoration varies from one opening to the next, so twelve are tried. The last one
        // belongs to the promoted skin: it must turn up at least once when owned and not at all
        // before.
        for (int i = 0; i < 12; ++i) {
            auto* win = open<DialogWin>(DialogType::win, 3);
            ASSERT_NE(win, nullptr);
            int shown = 0;
            for (auto& e : win->manEffects) shown += e->activeSelf();
            EXPECT_EQ(shown, 1);
            lastSeen |= win->shownEffect() == int(win->manEffects.size()) - 1;
        }
        EXPECT_EQ(lastSeen, owned) << (owned ? "owned" : "not owned");
    }
}

// The adapter's interstitial right after the stars, once more than 3 levels are passed.
TEST_F(ResultsTest, WinAsksTheAdapterForAnInterstitialAfterTheStarsBeyondThreePassedLevels) {
    struct Case {
        int passedBefore;
        int unlockLevel;
        int expect;
    };
    // The count is compared after this win is stored. With 3 passed before, a first pass makes 4
    // and asks for the ad, while a replay stays at 3 and does not; 2 becomes 3, still too few.
    for (Case c : {Case{2, 0, 0}, Case{3, 1, 0}, Case{3, 0, 1}, Case{9, 1, 1}}) {
        // The fake lives through the whole test, so its counter is cleared for each case.
        ads.adapterInterstitials = 0;
        PrefManager::setLevelPassed(c.passedBefore);
        PrefManager::setUnlockLevel(0, c.unlockLevel);
        open<DialogWin>(DialogType::win, 1);
        EXPECT_EQ(ads.adapterInterstitials, 0) << "not before the stars";
        wait(0.5f);
        EXPECT_EQ(ads.adapterInterstitials, c.expect) << "passed before " << c.passedBefore;
        EXPECT_TRUE(ads.interstitials.empty()) << "the policy's ad-break path is the fail dialog's";
    }
}

TEST_F(ResultsTest, CollectStarVideoGivesThreeStarsToTheWinDialogThatFollows) {
    // A count other than 0 makes the two endings differ: taking the video resets it, while
    // skipping leaves it at 3.
    PrefManager::setCollectStarShowCount(3);
    auto* offer = open<DialogCollectStar>(DialogType::collectStar, 1);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->stars[0]->activeSelf());
    EXPECT_FALSE(offer->stars[1]->activeSelf());
    EXPECT_FALSE(offer->stars[2]->activeSelf());

    videoCompleted("Win");  // another dialog's video
    frames(2);
    EXPECT_EQ(currentType(), DialogType::collectStar);

    videoCompleted("CollectStar");
    wait(0.5f);
    EXPECT_EQ(currentType(), DialogType::win);
    // The win dialog takes the offer's place and is not stacked on it.
    EXPECT_EQ(dialogs->dialogs.size(), 1u);
    EXPECT_EQ(GameController::starCount, 3);
    // The offer opened with 1 star, so 3 on disk shows that the raised number was stored, not the
    // earned one.
    EXPECT_EQ(PrefManager::getStar(0, 0), 3);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
    // The stars come in one after another, so the third needs more time than the opening of the
    // dialog.
    wait(1.0f);
    auto* win = dynamic_cast<DialogWin*>(dialogs->current.get());
    ASSERT_NE(win, nullptr);
    for (auto& star : win->stars) EXPECT_TRUE(star->activeSelf());
}

TEST_F(ResultsTest, SkippingTheCollectStarOfferStoresTheStarsAsEarned) {
    PrefManager::setCollectStarShowCount(3);
    auto* offer = open<DialogCollectStar>(DialogType::collectStar, 2);
    ASSERT_NE(offer, nullptr);
    click(offer->skipBtn);
    click(offer->skipBtn);  // a second tap while it closes asks for nothing more
    wait(0.5f);
    EXPECT_EQ(currentType(), DialogType::win);
    EXPECT_EQ(dialogs->dialogs.size(), 1u);
    EXPECT_EQ(PrefManager::getStar(0, 0), 2);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 3);
}

TEST_F(ResultsTest, TheBackKeyOnTheCollectStarOfferGoesOnToTheWinDialog) {
    open<DialogCollectStar>(DialogType::collectStar, 1);
    wait(0.5f);  // the show animation ends: the dialog answers the back key when idle
    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    wait(0.5f);
    EXPECT_EQ(currentType(), DialogType::win) << "a finished level is never left without its result";
    // The back key counts as declining the offer: the single earned star is stored.
    EXPECT_EQ(PrefManager::getStar(0, 0), 1);
}

}  // namespace
}  // namespace douse::test
