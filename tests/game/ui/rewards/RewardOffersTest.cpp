/*
 * Checks the two dialogs that give coins for a video: the triple offer and the shop. The triple
 * offer pays nothing itself but reports an amount through onResult, once, whether the player takes
 * the base amount, backs out or watches the video. The shop adds its coins to the preferences
 * directly. Both react only to a completed video that carries their own tag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Text.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/rewards/DialogLotteryTripple.h"
#include "game/ui/rewards/DialogShop.h"
#include "tests/game/ui/rewards/RewardsTestSupport.h"

namespace douse::test {
namespace {

class RewardOffersTest : public RewardsTest {
protected:
    void SetUp() override { openHome(noVideos()); }

    // Plays the part of the offer's caller: the amount, video tag and listener are set before the
    // dialog is shown, and each answer lands in results. An empty videoType keeps the dialog's own
    // tag, "lotteryTripple".
    DialogLotteryTripple* offer(int coins, const std::string& videoType = "") {
        auto* dialog = dynamic_cast<DialogLotteryTripple*>(dialogs->GetDialog(DialogType::lotteryTripple, ""));
        if (!dialog) return nullptr;
        dialog->coins = coins;
        if (!videoType.empty()) dialog->setVideoType(videoType);
        dialog->onResult.add(Handler<void(int)>::callable([this](int amount) { results.push_back(amount); }));
        dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
        frames(1);
        return dialog;
    }

    std::vector<int> results;
};

TEST_F(RewardOffersTest, BackingOutTakesTheBaseAmountOnce) {
    DialogLotteryTripple* dialog = offer(1000, "timeGoldTripple");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->videoBtn->VideoFrom, "timeGoldTripple");
    EXPECT_EQ(dialog->coinTxt->text, "1000");
    EXPECT_EQ(dialog->tripleTxt->text, "3000");
    videoCompleted("lotteryTripple");  // the lottery's source, not this offer's
    EXPECT_TRUE(results.empty());
    // Kept before the back key, because the dialog may be gone afterwards; the tap below is made
    // only if the button still exists.
    Ref<GameObject> take = dialog->claimBtn;
    backKey();
    EXPECT_EQ(results, std::vector<int>{1000});
    if (take) click(take.get());
    videoCompleted("timeGoldTripple");  // too late: the offer has answered
    EXPECT_EQ(results, std::vector<int>{1000});
    realSecondsPass(0.3f);
    EXPECT_EQ(find<DialogLotteryTripple>(), nullptr);
}

TEST_F(RewardOffersTest, TheVideoTriplesAndATapAfterItGrantsNothingMore) {
    DialogLotteryTripple* dialog = offer(700);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->videoBtn->VideoFrom, "lotteryTripple");
    videoCompleted("lotteryTripple");
    click(dialog->claimBtn.get());
    // Tap and direct call both come after the video's answer, so results must still hold the
    // single 3 x 700 = 2100.
    dialog->onClaim();
    EXPECT_EQ(results, std::vector<int>{2100});
}

TEST_F(RewardOffersTest, TheShopsVideoAdds400Coins) {
    auto* shop = show<DialogShop>(DialogType::shop, DialogShow::OVER_CURRENT, "click");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(GameObject::find("shop/panel/offer/free")->getComponent<ButtonVideo>()->VideoFrom, "Shop");
    // A video of another dialog must leave the coins at 0.
    videoCompleted("Win");
    EXPECT_EQ(PrefManager::getCoin(), 0);
    videoCompleted("Shop");
    EXPECT_EQ(PrefManager::getCoin(), 400);
    EXPECT_EQ(savedInt("coin"), 400);
    // Home's coin button opens it "click"; a second shop over the first is refused.
    shop->Close();
    realSecondsPass(0.3f);
    click("Canvas/coin");
    frames(1);
    ASSERT_EQ(currentType(), DialogType::shop);
    EXPECT_EQ(dialogs->current->from, "click");
    click("Canvas/coin");
    frames(1);
    // Counts the shops in the scene, since the current dialog's type alone would not reveal a
    // second one.
    EXPECT_EQ(GameObject::findObjectsOfType<DialogShop>().size(), 1u);
}

}  // namespace
}  // namespace douse::test
