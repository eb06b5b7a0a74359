/*
 * Checks the order, look and behaviour of the skin gallery. The first tests call the ordering,
 * tile choice and progress calculations directly, with no scene. The others set coins, owned
 * skins, counters or the clock, open the gallery dialog over Home, and then drive it with pointer
 * input, direct clicks, passing time or reward video callbacks. Results are read back from three
 * places that must agree: the overlays and texts of the tiles, the saved preferences, and the
 * dialog now on top. State that decides the order of the tiles has to be saved before the gallery
 * opens, because places do not change afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/SoundManager.h"
#include "game/services/AdsManager.h"
#include "game/skins/CharactorItemCoin.h"
#include "game/skins/CharactorItemPrize.h"
#include "game/skins/CharactorItemProgress.h"
#include "game/skins/CharactorItemPromoteTop.h"
#include "game/skins/DialogCharactor.h"
#include "game/skins/DialogManUnlock.h"
#include "game/ui/rewards/Coins.h"
#include "tests/game/flow/HomeFixture.h"

namespace douse::test {
namespace {

using State = CharactorItemBase::State;

// The gallery order of the catalogue with the promoted skin "12" (the order a new player sees
// after "0").
std::vector<std::string> galleryOrder() { return ManStyleManager::instance().getManOrder(); }

// reOrderMan splits the list in two while keeping the relative order inside each part. With "0",
// "39", "2" and "16" owned, walking the list picks out 0, 16, 2, 39 first, and the skipped 12, 38,
// 29, 21 follow.
TEST(GalleryOrderTest, OwnedSkinsComeFirstAndBothGroupsKeepTheGalleryOrder) {
    const std::vector<std::string> order{"0", "16", "12", "38", "2", "29", "21", "39"};
    struct Case {
        std::vector<std::string> owned;
        std::vector<std::string> expected;
    } cases[] = {
        {{"0"}, {"0", "16", "12", "38", "2", "29", "21", "39"}},
        {{"21", "0"}, {"0", "21", "16", "12", "38", "2", "29", "39"}},        // saved order does not matter
        {{"0", "39", "2", "16"}, {"0", "16", "2", "39", "12", "38", "29", "21"}},
        {{"0", "99", ""}, {"0", "16", "12", "38", "2", "29", "21", "39"}},    // ids outside the list change nothing
        {{"39", "21", "29", "2", "38", "12", "16", "0"}, order},              // everything owned
    };
    for (const Case& c : cases) {
        DialogCharactor gallery;
        gallery.unlockMans = c.owned;
        // The list is reordered in place, so each case works on its own copy and leaves the shared
        // order intact.
        std::vector<std::string> manOrder = order;
        gallery.reOrderMan(manOrder);
        EXPECT_EQ(manOrder, c.expected) << ::testing::PrintToString(c.owned);
    }
}

TEST(GalleryOrderTest, EachUnlockTypeHasItsTileAndThePromotedSkinACoinTile) {
    // Indexed by the unlock type's own value, so the types from TYPE_COIN to TYPE_PROMOTE must
    // stay within 0 to 5, and a type added to that range needs an entry here. The last 0 repeats
    // the coin tile's index for the promoted skin.
    const int expected[] = {0, 1, 2, 3, 4, 0};
    for (int type = ManConfig::TYPE_COIN; type <= ManConfig::TYPE_PROMOTE; ++type)
        EXPECT_EQ(DialogCharactor::prefabIndexFor(type), expected[type]) << type;
}

// The count is held between 0 and the value before both the text and the fill are made from it: 12
// of 10 gives "10/10" and a full bar, -4 of 35 gives "0/35" and an empty one.
TEST(GalleryOrderTest, ProgressCountsUpToTheValueThatUnlocks) {
    struct Case {
        int count, value;
        std::string text;
        float fill;
    } cases[] = {
        {3, 10, "3/10", 0.3f}, {12, 10, "10/10", 1.0f}, {0, 5, "0/5", 0.0f}, {50, 50, "50/50", 1.0f}, {-4, 35, "0/35", 0.0f},
    };
    for (const Case& c : cases) {
        const auto p = CharactorItemProgress::progressOf(c.count, c.value);
        EXPECT_EQ(p.text, c.text) << c.count << " of " << c.value;
        EXPECT_FLOAT_EQ(p.fill, c.fill) << c.count << " of " << c.value;
    }
}

// The helpers search the open dialog's children on each call and keep nothing, so a test that
// reopens the gallery must look its tiles up again.
class GalleryTest : public HomeTest {
protected:
    // A fatal assertion cannot be used in a function that returns a value, so this only records
    // the failure; callers repeat the null check with ASSERT_NE to stop the test.
    DialogCharactor* openGallery() {
        auto* gallery = open<DialogCharactor>(DialogType::charactor);
        EXPECT_NE(gallery, nullptr);
        return gallery;
    }
    // Children without a tile component are skipped. The result follows the order of the children,
    // which is what lets ids() stand for the order on screen.
    static std::vector<CharactorItemBase*> tiles(DialogCharactor& gallery) {
        std::vector<CharactorItemBase*> out;
        for (const auto& child : gallery.parent->transform().children())
            if (auto* item = child->getComponent<CharactorItemBase>()) out.push_back(item);
        return out;
    }
    // An unknown id is recorded as a failure but does not end the test, and the result is then
    // null.
    static CharactorItemBase* tile(DialogCharactor& gallery, const std::string& id) {
        for (CharactorItemBase* item : tiles(gallery))
            if (item->manID == id) return item;
        ADD_FAILURE() << "no tile " << id;
        return nullptr;
    }
    static std::vector<std::string> ids(DialogCharactor& gallery) {
        std::vector<std::string> out;
        for (CharactorItemBase* item : tiles(gallery)) out.push_back(item->manID);
        return out;
    }
    // What the tile shows: its overlays and background must agree on one state.
    static State shown(CharactorItemBase& item) {
        // activeSelf reads each overlay's own switch, whatever the state of its parents.
        const bool locked = item.lockedObj->activeSelf(), owned = item.unlockedObj->activeSelf(), worn = item.inUseObj->activeSelf();
        // Exactly one overlay may be on; none, or two at once, is a failure even if the state
        // worked out below looks right.
        EXPECT_EQ(int(locked) + int(owned) + int(worn), 1) << item.manID;
        const std::string& bg = item.bg->spritePath;
        const State state = worn ? State::Worn : owned ? State::Owned : State::Locked;
        const SpriteField& expected = worn ? item.inUse : owned ? item.unlocked : item.normal;
        EXPECT_EQ(bg, expected.path) << item.manID;
        return state;
    }
    // A cached button sound means that it was used at least once, not by which tap. A test that
    // expects silence must therefore ask before any tap that sounds. No sound manager at all
    // counts as silence.
    static bool buttonSounded() {
        SoundManager* sounds = SoundManager::existingInstance();
        return sounds && sounds->soundCache.count(Sound::button) > 0;
    }
};

TEST_F(GalleryTest, ANewPlayerSeesSkinZeroWornThenTheOtherThirtyNineLockedInGalleryOrder) {
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    // Only "0" is owned and it already leads the catalogue, so moving owned skins to the front
    // changes nothing here.
    EXPECT_EQ(ids(*gallery), galleryOrder());
    const auto catalogue = ManStyleManager::instance().getManConfig();
    for (CharactorItemBase* item : tiles(*gallery)) {
        EXPECT_EQ(shown(*item), item->manID == "0" ? State::Worn : State::Locked) << item->manID;
        const ManConfig& entry = catalogue.at(item->manID);
        EXPECT_EQ(item->unlockValue, entry.unlockValue) << item->manID;
        // The concrete class shows which prefab the tile was built from, so a wrong prefab index
        // for an unlock type is caught in the switch below.
        const bool coin = dynamic_cast<CharactorItemCoin*>(item) != nullptr;
        const bool daily = dynamic_cast<CharactorItemDaily*>(item) != nullptr;
        const bool lottery = dynamic_cast<CharactorItemLottery*>(item) != nullptr;
        const bool level = dynamic_cast<CharactorItemLevel*>(item) != nullptr;
        const bool video = dynamic_cast<CharactorItemVideo*>(item) != nullptr;
        switch (entry.unlockType) {
            case ManConfig::TYPE_COIN:
            case ManConfig::TYPE_PROMOTE: EXPECT_TRUE(coin) << item->manID; break;
            case ManConfig::TYPE_DAILY: EXPECT_TRUE(daily) << item->manID; break;
            case ManConfig::TYPE_LOTTERY: EXPECT_TRUE(lottery) << item->manID; break;
            case ManConfig::TYPE_LEVEL: EXPECT_TRUE(level) << item->manID; break;
            case ManConfig::TYPE_VIDEO: EXPECT_TRUE(video) << item->manID; break;
        }
    }
}

TEST_F(GalleryTest, TilesShowTheirStateAndHowALockedSkinIsWon) {
    PrefManager::unlockMan("21");
    PrefManager::unlockMan("38");
    ManStyleManager::instance().changeManStyle("21");
    PrefManager::setLevelPassed(3);
    PrefManager::setVideoWatchedCount(12);
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    const std::vector<std::string> order = ids(*gallery);
    // Fatal, because the next check reads the first three places.
    ASSERT_EQ(order.size(), 40u);
    // "21" was unlocked before "38" but comes after it: the gallery order decides, not the order
    // of unlocking.
    EXPECT_EQ((std::vector<std::string>{order[0], order[1], order[2]}), (std::vector<std::string>{"0", "38", "21"}));

    // Counters come from the 3 levels and 12 videos saved above: "6" shows 12/20, a fill of 0.6,
    // "9" shows 3/100, and "38" stops at 10/10. The fill is compared for progress tiles only, so
    // the 1 in the other rows is just a filler.
    struct Row {
        const char* id;
        State state;
        const char* text;  // price or counter ("" for none)
        float fill;
    } rows[] = {
        {"0", State::Owned, "0", 1},        {"21", State::Worn, "12/50", 0.24f}, {"38", State::Owned, "10/10", 1},
        {"19", State::Locked, "500", 1},    {"12", State::Locked, "4000", 1},    {"6", State::Locked, "12/20", 0.6f},
        {"4", State::Locked, "3/5", 0.6f},  {"9", State::Locked, "3/100", 0.03f}, {"2", State::Locked, "", 1},
        {"28", State::Locked, "", 1},
    };
    for (const Row& r : rows) {
        CharactorItemBase* item = tile(*gallery, r.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(shown(*item), r.state) << r.id;
        if (auto* coin = dynamic_cast<CharactorItemCoin*>(item)) EXPECT_EQ(coin->priceTxt->text, r.text) << r.id;
        if (auto* progress = dynamic_cast<CharactorItemProgress*>(item)) {
            EXPECT_EQ(progress->progressTxt->text, r.text) << r.id;
            EXPECT_FLOAT_EQ(progress->progressImg->fillAmount, r.fill) << r.id;
        }
        EXPECT_NE(item->manImg->sprite, nullptr) << r.id;  // its thumbnail
    }
}

TEST_F(GalleryTest, AnOwnedTileIsWornByATapAndEveryTileFollows) {
    PrefManager::unlockMan("16");
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    tap(tile(*gallery, "16")->gameObject());
    EXPECT_EQ(PrefManager::getManStyle(), "16");
    EXPECT_EQ(shown(*tile(*gallery, "16")), State::Worn);
    EXPECT_EQ(shown(*tile(*gallery, "0")), State::Owned);
    EXPECT_TRUE(buttonSounded());

    int changes = 0;
    // Kept in a variable because the same handler must be given to Unsubscribe. It refers to the
    // local counter, so it must not stay subscribed after the test ends.
    auto counter = Handler<void()>::callable([&] { ++changes; });
    MessageManager::instance().Subscribe(Event::MAN_CHANGE, counter);
    tap(tile(*gallery, "16")->gameObject());  // the worn one again
    MessageManager::instance().Unsubscribe(Event::MAN_CHANGE, counter);
    // Tapping the skin already worn still sends one change message, and the tile stays worn.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shown(*tile(*gallery, "16")), State::Worn);
    EXPECT_EQ(ids(*gallery)[1], "16");  // places are fixed while the gallery is open
}

TEST_F(GalleryTest, ADragScrollsTheListWithoutTakingTheTileItStartedOnAsATap) {
    PrefManager::unlockMan("16");
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    auto* list = gallery->parent->getComponentInParent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    // The drag starts on an owned tile that is not worn. A tap there would change the style, which
    // gives the unchanged style below its meaning.
    const Vec2 from = tile(*gallery, "16")->gameObject()->getComponent<RectTransform>()->screenCenter();
    Input::beginFrame();
    Input::pointerDown(from);
    engine->frame(kFrame);
    // Twenty moves of 40 make 800 in all, ending where the pointer is released. Each has its own
    // input frame and engine frame, so the list sees a gradual drag.
    for (int step = 1; step <= 20; ++step) {
        Input::beginFrame();
        Input::pointerMove({from.x, from.y + 40.0f * float(step)});  // upwards: the list moves up
        engine->frame(kFrame);
    }
    Input::beginFrame();
    Input::pointerUp({from.x, from.y + 800.0f});
    engine->frame(kFrame);
    run(1.0);
    // A loose lower bound, half of the pointer's travel, so the exact scroll distance is not fixed
    // by this test.
    EXPECT_GT(list->contentPosition(), 400.0f);
    EXPECT_EQ(PrefManager::getManStyle(), "0");
    EXPECT_FALSE(buttonSounded());
}

TEST_F(GalleryTest, LockedTilesOfSkinsWonElsewhereIgnoreTapsUnlessTheTestModeIsOn) {
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    for (const char* id : {"2", "29", "38"}) tap(tile(*gallery, id)->gameObject());  // daily, lottery, video: on screen
    EXPECT_FALSE(buttonSounded());
    EXPECT_EQ(current(), gallery);
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0"}));

    HintHelpter::openEdit = true;
    // The same lottery tile that ignored the tap above now gives its skin. It ends up owned, not
    // worn, and is announced like a bought one.
    tap(tile(*gallery, "29")->gameObject());
    EXPECT_TRUE(ManStyleManager::isOwned("29"));
    EXPECT_EQ(shown(*tile(*gallery, "29")), State::Owned);
    EXPECT_NE(dynamic_cast<DialogManUnlock*>(current()), nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "29");
    EXPECT_TRUE(buttonSounded());
}

// "19" costs 500 coins: exactly enough buys it and announces it; one coin short opens the shop
// and changes nothing.
TEST_F(GalleryTest, ACoinTileBuysItsSkinWithEnoughCoinsAndOpensTheShopWithout) {
    struct Case {
        int coins;
        bool bought;
        int left;
    } cases[] = {{500, true, 0}, {499, false, 499}, {4000, true, 3500}};
    for (const Case& c : cases) {
        // Adds the coin amount to failure messages, as the checks below do not name their case.
        SCOPED_TRACE(c.coins);
        PrefManager::setCoin(c.coins);
        DialogCharactor* gallery = openGallery();
        ASSERT_NE(gallery, nullptr);
        CharactorItemBase* item = tile(*gallery, "19");
        // Called directly instead of through the pointer, so the tile need not be scrolled into
        // view.
        item->onClick();
        EXPECT_EQ(PrefManager::getCoin(), c.left);
        EXPECT_EQ(ManStyleManager::isOwned("19"), c.bought);
        EXPECT_EQ(shown(*item), c.bought ? State::Owned : State::Locked);
        ASSERT_NE(current(), nullptr);
        if (c.bought) {
            EXPECT_EQ(current()->dialogType, DialogType::manUnlock);
            EXPECT_EQ(DialogManUnlock::unlockManID, "19");
        } else {
            EXPECT_EQ(current()->dialogType, DialogType::shop);
            EXPECT_EQ(current()->from, "NoCoins");
        }
        EXPECT_EQ(PrefManager::getManStyle(), "0");  // bought is not worn: the unlock dialog offers that
        // Closes whatever is on top until no dialog is left, the gallery included, with half a
        // second after each Close before current() is asked again. The next case then opens a new
        // gallery with its own coins.
        while (current()) {
            current()->Close();
            run(0.5);
        }
        PreferenceStore::instance().deleteKey("unlockedMans");  // the next case owns "0" only
    }
}

TEST_F(GalleryTest, BuyingThePromotedSkinEndsThePromotionAndTakesTheBannerAway) {
    PrefManager::setCoin(4000);
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(gallery->promoteObj->activeSelf());
    // Read while the promotion still runs, since the purchase ends it.
    const std::string promoted = ManStyleManager::instance().getPromoteMan()->manID;
    tile(*gallery, promoted)->onClick();
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
    EXPECT_FALSE(gallery->promoteObj->activeSelf());
}

TEST_F(GalleryTest, TheBalanceShowsTheCoinsAndATapOnItOpensTheShop) {
    PrefManager::setCoin(1234);
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    auto* balance = gallery->coinBtn->getComponent<Coins>();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->coinTxt->text, "1234");
    tap(gallery->coinBtn.get());
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->dialogType, DialogType::shop);
    // The same shop is opened with "NoCoins" when a purchase fails, so this value tells the two
    // ways in apart.
    EXPECT_EQ(current()->from, "click");
}

TEST_F(GalleryTest, TheBannerShowsWhileThePromotionRunsAndItsVideoGivesThePromotedSkin) {
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(gallery->promoteObj->activeSelf());
    auto* banner = gallery->promoteObj->getComponent<CharactorItemPromoteTop>();
    ASSERT_NE(banner, nullptr);
    // The promotion began an hour before kStart, as the clock settings in the later tests show, so
    // 71 of its 72 hours are left.
    EXPECT_EQ(banner->timeLeft->text, "71:00:00");
    EXPECT_EQ(banner->price->text, "4000");
    run(2.0);  // real seconds: the gallery has paused the game
    EXPECT_EQ(banner->timeLeft->text, "70:59:58");

    AdsManager::Instance()->onRewardVideoComplete.invoke("Promote_dialog");  // another feature's
    EXPECT_TRUE(gallery->promoteObj->activeSelf());
    const std::string promoted = ManStyleManager::instance().getPromoteMan()->manID;
    EXPECT_EQ(shown(*tile(*gallery, promoted)), State::Locked);
    // Only this tag belongs to the banner. No frame runs before the checks, so the skin, the
    // banner and the tile must all be updated within the callback.
    AdsManager::Instance()->onRewardVideoComplete.invoke("Promote_manUI");
    EXPECT_FALSE(gallery->promoteObj->activeSelf());
    EXPECT_TRUE(ManStyleManager::isOwned(promoted));
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_EQ(shown(*tile(*gallery, promoted)), State::Owned);  // MAN_CHANGE refreshed it
    EXPECT_NE(dynamic_cast<DialogManUnlock*>(current()), nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, promoted);
}

TEST_F(GalleryTest, TheBannerIsAbsentWhenThePromotionIsOverOrItsSkinOwned) {
    // One second past the end of the promotion.
    EpochClock::setNow(kStart - 3600 + ManStyleManager::timePromote + 1);
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(gallery->promoteObj->activeSelf());
    gallery->Close();
    run(1.0);

    // Back inside the promotion, so a hidden banner can now only be explained by the owned skin.
    EpochClock::setNow(kStart);
    PrefManager::unlockMan(ManStyleManager::instance().getPromoteMan()->manID);
    gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(gallery->promoteObj->activeSelf());
}

TEST_F(GalleryTest, TheCountDownShowsEverySecondToZeroThenTheBannerGoes) {
    EpochClock::setNow(kStart - 3600 + ManStyleManager::timePromote - 5);
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    auto* banner = gallery->promoteObj->getComponent<CharactorItemPromoteTop>();
    // Starts with the text at opening and adds a text only when it differs from the last one, so a
    // repeated reading is not counted twice while a skipped second still shows.
    std::vector<std::string> shownTexts{banner->timeLeft->text};
    // Five seconds are left but six are run, which leaves time after "00:00:00" for the banner to
    // go.
    for (int second = 0; second < 6; ++second) {
        run(1.0);
        if (shownTexts.back() != banner->timeLeft->text) shownTexts.push_back(banner->timeLeft->text);
    }
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"00:00:05", "00:00:04", "00:00:03", "00:00:02", "00:00:01", "00:00:00"}));
    EXPECT_FALSE(gallery->promoteObj->activeSelf());
}

TEST_F(GalleryTest, OwningThePromotedSkinInTheGalleryEndsHomesOffer) {
    // Saved before Home is loaded, so that the scene starts with its offer showing; the assertion
    // below confirms it.
    PrefManager::setManPromoteShowCount(1);
    ASSERT_TRUE(engine->scenes().loadSceneNow("Home"));
    frames(1);
    GameObject* offer = GameObject::find("Canvas/promoteMan");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->activeSelf());
    DialogCharactor* gallery = openGallery();
    ASSERT_NE(gallery, nullptr);
    AdsManager::Instance()->onRewardVideoComplete.invoke("Promote_manUI");
    // The offer belongs to the Home scene beneath the open gallery. It must go during the callback
    // itself, without a reload or another frame.
    EXPECT_FALSE(offer->activeSelf());
}

}  // namespace
}  // namespace douse::test
