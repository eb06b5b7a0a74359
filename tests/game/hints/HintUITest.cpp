#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/hints/DialogHintGuide.h"
#include "game/hints/Hint.h"
#include "game/hints/HintUI.h"
#include "game/play/GameController.h"
#include "game/services/AdsControl.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/DialogController.h"
#include "tests/game/play/PlayTestSupport.h"
#include "tests/support/UiTap.h"

namespace douse::test {
namespace {

// The hint button of the shipped level template, in the third level of the first section
// (the first level gives no hints). Defaults: hints free below 5 passed levels, the hand up to
// 15 passed levels.
class HintUITest : public PlayTest {
protected:
    static constexpr int kLevel = 2;

    void SetUp() override {
        RemoteConfig::resetInstance();
        HintUI::hintUsed = false;
        HintHelpter::openEdit = false;
        PrefManager::setHintDesShowed();  // no explanation dialog over the replay
    }
    void TearDown() override {
        HintUI::hintUsed = false;
        HintHelpter::openEdit = false;
        AppInfo::setNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        RemoteConfig::resetInstance();
    }

    // The player's state, then the level entered as from the level screen.
    void startLevel(int levelsPassed, int stock, int level = kLevel) {
        PrefManager::setLevelPassed(levelsPassed);
        PrefManager::setHintCount(stock);
        LevelManager::enterLevel(0, level);
        Time::setTimeScale(1);
        ASSERT_TRUE(engine->scenes().loadSceneNow(LevelManager::levelSceneName(LevelManager::getSection(0), level)));
        frames(2);
    }

    static HintUI* button() { return GameObject::findObjectOfType<HintUI>(true); }
    static GameObject* buttonObject() { return button()->gameObject(); }

    void tapButton() { tapScreen(*engine, EventSystem::screenCenterOf(*buttonObject()), kFrame); }

    // Frames until the scene holding `before` is gone, its successor has started and the cover
    // has lifted off it (the player can tap again).
    bool waitForReload(const Ref<HintUI>& before) {
        for (int i = 0; i < 600; ++i) {
            frame();
            SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get();
            if (!before && button() && (!loader || !loader->isAnimating) && !GameObject::find("DontDestroy/cover"))
                return true;
        }
        return false;
    }
    bool tapAndWaitForReload() {
        Ref<HintUI> before(button());
        tapButton();
        return waitForReload(before);
    }

    static bool playbackRunning() {
        auto* helper = findObject<HintHelpter>();
        return helper && helper->isInHint;
    }
    static bool shown(const Ref<GameObject>& badge) { return badge && badge->activeSelf(); }
    static int hintStatusEvents() {
        int n = 0;
        for (const std::string& s : statuses()) n += s == "level_0_2:hint";
        return n;
    }
    static bool topDialogIs(DialogType type) {
        DialogController* dialogs = DialogController::instance.get();
        return dialogs && dialogs->isTopDialog(type);
    }
};

// The badges and label say what a tap buys.
TEST_F(HintUITest, TheButtonShowsWhatATapBuys) {
    struct Case {
        const char* what;
        int levelsPassed, stock;
        HintStatus status;
        bool free, video, count;
    };
    const Case cases[] = {
        {"a new player's hint is free", 0, 3, HintStatus::free, true, false, false},
        {"later, one from the stock", 6, 2, HintStatus::stock, false, false, true},
        {"an empty stock needs a video", 6, 0, HintStatus::video, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel(c.levelsPassed, c.stock);
        HintUI* ui = button();
        EXPECT_EQ(ui->status, c.status);
        EXPECT_EQ(shown(ui->hintFree), c.free);
        EXPECT_EQ(shown(ui->hintVideo), c.video);
        EXPECT_EQ(shown(ui->hintNum), c.count);
        EXPECT_EQ(ui->hintTxt->text, "HINT");
        if (c.count) EXPECT_EQ(ui->hintNum->getComponentInChildren<Text>()->text, std::to_string(c.stock));
    }
}

TEST_F(HintUITest, TheFirstLevelHasNoHintButton) {
    startLevel(6, 3, 0);
    ASSERT_NE(button(), nullptr);
    EXPECT_FALSE(buttonObject()->activeSelf());
}

// One hint however fast the clicks come; the replay offers the skip, a retry keeps it, a tap
// on it skips the level, and a different level forgets it.
TEST_F(HintUITest, TheStockIsSpentOnceAndTheReplayOffersASkip) {
    startLevel(6, 2);
    Ref<HintUI> before(button());
    tapButton();
    // More clicks while the reload is under way (the cover takes taps, but not every click
    // comes through it: a second finger, a click from code).
    Button* click = buttonObject()->getComponent<Button>();
    click->click();
    frame();
    click->click();
    EXPECT_EQ(PrefManager::getHintCount(), 1);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    ASSERT_TRUE(waitForReload(before));
    EXPECT_EQ(PrefManager::getHintCount(), 1);
    EXPECT_EQ(hintStatusEvents(), 1);

    HintUI* ui = button();
    EXPECT_TRUE(playbackRunning());
    EXPECT_EQ(ui->status, HintStatus::skip);
    EXPECT_EQ(ui->hintTxt->text, "SKIP");
    EXPECT_EQ(ui->hintImg->spritePath, "Art/Play/Hint/hint_skip");
    EXPECT_FALSE(shown(ui->hintFree) || shown(ui->hintVideo) || shown(ui->hintNum));

    Ref<HintUI> replay(ui);
    findObject<GameController>()->onReset();
    ASSERT_TRUE(waitForReload(replay));
    EXPECT_FALSE(playbackRunning());
    EXPECT_EQ(button()->status, HintStatus::skip);  // a retry keeps the skip

    tapButton();
    run(0.5f);
    EXPECT_TRUE(topDialogIs(DialogType::win));
    EXPECT_EQ(GameController::starCount, 3);
    std::vector<std::string> s = statuses();
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[s.size() - 2], "level_0_2:skip");
    EXPECT_EQ(s.back(), "level_0_2:success");

    startLevel(6, 1, kLevel + 1);  // a different level
    EXPECT_FALSE(HintUI::hintUsed);
    EXPECT_EQ(button()->status, HintStatus::stock);
}

// Free hints and the recorder's edit mode reload the level in playback and spend nothing; only
// a hint the button gave marks the level for the skip.
TEST_F(HintUITest, FreeHintsAndEditModeSpendNothing) {
    struct Case {
        const char* what;
        int levelsPassed;
        bool editMode;
        HintStatus replayStatus;
    };
    const Case cases[] = {
        {"free hint", 0, false, HintStatus::skip},
        {"edit mode in the stock state", 6, true, HintStatus::stock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintUI::hintUsed = false;
        HintHelpter::openEdit = c.editMode;
        startLevel(c.levelsPassed, 1);
        ASSERT_TRUE(tapAndWaitForReload());
        EXPECT_TRUE(playbackRunning());
        EXPECT_EQ(PrefManager::getHintCount(), 1);
        EXPECT_EQ(button()->status, c.replayStatus);
    }
    // In edit mode even the skip state replays the hint.
    HintHelpter::openEdit = true;
    HintUI::hintUsed = true;
    Ref<HintUI> before(button());
    ASSERT_EQ(before->status, HintStatus::stock);
    LevelManager::playGame();
    ASSERT_TRUE(waitForReload(before));
    ASSERT_EQ(button()->status, HintStatus::skip);
    ASSERT_TRUE(tapAndWaitForReload());
    EXPECT_TRUE(playbackRunning());
}

// With an empty stock the button plays a video: without one ready the player is told why; a
// video watched to its end starts the hint and adds nothing to the stock; a video closed early,
// or one watched for another feature, starts nothing.
TEST_F(HintUITest, AnEmptyStockPaysWithAVideo) {
    startLevel(6, 0);
    ASSERT_EQ(AdsControl::Instance(), nullptr);  // level scenes hold no ads adapter of their own
    tapButton();
    EXPECT_TRUE(topDialogIs(DialogType::videoLoading));
    DialogController::instance->CloseCurrentDialog();
    AppInfo::setNetworkReachability(NetworkReachability::NotReachable);
    tapButton();
    EXPECT_TRUE(topDialogIs(DialogType::noInternet));
    DialogController::instance->CloseCurrentDialog();
    AppInfo::setNetworkReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    run(0.5f);
    EXPECT_FALSE(playbackRunning());

    // The adapter the start-up scene makes; its first video loads in half a second.
    Templates::instantiate("Services/AdsControl", {0, 0}, 0.0f);
    run(0.6f);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_TRUE(ads->isRewardVideoReady());
    auto closeVideoAfter = [&](float seconds) {
        run(seconds);
        while (engine->ads().fullScreenShowing() && !engine->ads().canClose()) frame();
        ASSERT_TRUE(engine->ads().close());
        run(0.6f);  // the close reaches the game; the next video loads
    };
    tapButton();
    ASSERT_TRUE(engine->ads().fullScreenShowing());
    closeVideoAfter(5);
    ASSERT_TRUE(ads->showRewardVideo("Win"));
    closeVideoAfter(15.1f);
    EXPECT_FALSE(playbackRunning());
    EXPECT_EQ(button()->status, HintStatus::video);

    Ref<HintUI> before(button());
    tapButton();
    closeVideoAfter(15.1f);
    ASSERT_TRUE(waitForReload(before));
    EXPECT_TRUE(playbackRunning());
    EXPECT_EQ(PrefManager::getHintCount(), 0);
    EXPECT_EQ(button()->status, HintStatus::skip);
}

// From the third start in a row the button draws attention: the hand for a newer player, a
// shake repeating every three seconds for the others; never during a playback.
TEST_F(HintUITest, TheThirdStartDrawsAttentionToTheButton) {
    auto thirdStart = [&](int levelsPassed) {
        startLevel(levelsPassed, 2);
        for (int i = 0; i < 2; ++i) {
            Ref<HintUI> before(button());
            findObject<GameController>()->onReset();
            ASSERT_TRUE(waitForReload(before));
        }
    };
    thirdStart(6);
    EXPECT_EQ(button()->attention(), HintAttention::hand);
    EXPECT_TRUE(shown(button()->hintUseHand));

    thirdStart(20);
    HintUI* ui = button();
    EXPECT_EQ(ui->attention(), HintAttention::shake);
    EXPECT_FALSE(shown(ui->hintUseHand));
    // In each run the picture turns away and back upright; a run lasts 0.57 s, and the next
    // begins three seconds after it ended.
    std::vector<int> runStarts;
    bool turned = false;
    for (int i = 0; i < 60 * 8; ++i) {
        frame();
        const bool now = ui->hintImg->transform().localRotation() != 0.0f;
        if (now && !turned) runStarts.push_back(i);
        turned = now;
    }
    ASSERT_GE(runStarts.size(), 2u);
    for (size_t i = 1; i < runStarts.size(); ++i) EXPECT_NEAR(runStarts[i] - runStarts[i - 1], 214, 3);

    ASSERT_TRUE(tapAndWaitForReload());  // the fourth start plays the hint
    EXPECT_EQ(button()->attention(), HintAttention::none);
}

// The counter follows every change: it counts up with the sound and sparkles over the
// interface, and counts down silently. It runs on while a reward dialog holds the game still.
TEST_F(HintUITest, TheCounterFollowsTheStock) {
    startLevel(6, 1);
    Canvas* hud = buttonObject()->getComponentInParent<Canvas>();
    GameObject* counter = Templates::instantiate("Hints/HintCounter", {0, 0}, 0.0f, &hud->transform());
    ASSERT_NE(counter, nullptr);
    frames(2);
    Hint* shownCount = counter->getComponentInChildren<Hint>();
    Hint* badge = button()->hintNum->getComponentInChildren<Hint>();
    ASSERT_TRUE(shownCount && badge);
    EXPECT_EQ(shownCount->layer, hud->sortingOrder);
    EXPECT_EQ(shownCount->hintTxt->text, "1");

    Time::setTimeScale(0);  // as under the daily reward dialog
    Hint::updateHint(4, "dailyReward");
    EXPECT_EQ(PrefManager::getHintCount(), 5);
    frames(9);  // 0.15 s: on the way up
    EXPECT_GT(shownCount->hintCount, 1);
    EXPECT_LT(shownCount->hintCount, 5);
    EXPECT_GT(shownCount->icon->transform().localScale().x, 1.05f);  // the pop
    frames(12);
    EXPECT_EQ(shownCount->hintTxt->text, "5");
    EXPECT_EQ(badge->hintTxt->text, "5");
    EXPECT_FLOAT_EQ(shownCount->icon->transform().localScale().x, 1.0f);
    EXPECT_TRUE(SoundManager::Instance()->soundCache.count(Sound::hints));
    std::vector<ParticleSystem*> sparkles;
    for (ParticleSystem* p : GameObject::findObjectsOfType<ParticleSystem>())
        if (p->gameObject()->name() == "HintGainSparkles") sparkles.push_back(p);
    ASSERT_EQ(sparkles.size(), 2u);  // one for each counter
    for (ParticleSystem* p : sparkles) {
        EXPECT_TRUE(p->drawWithUi);
        EXPECT_EQ(p->sortingOrder, hud->sortingOrder + 1);
        EXPECT_GT(p->particleCount(), 0);
    }

    frames(70);  // the sparkles are gone
    SoundManager::Instance()->soundCache.clear();
    Hint::updateHint(-5, "hintButton");
    frames(21);
    EXPECT_EQ(shownCount->hintTxt->text, "0");
    EXPECT_FALSE(SoundManager::Instance()->soundCache.count(Sound::hints));
    EXPECT_EQ(GameObject::find("HintGainSparkles"), nullptr);
    EXPECT_EQ(button()->status, HintStatus::video);  // the button follows too
}

// The offer closes and plays the hint; the back key just closes it.
TEST_F(HintUITest, TheHintGuideOffersTheHint) {
    startLevel(6, 1);
    DialogController* dialogs = DialogController::instance.get();
    dialogs->ShowDialog(DialogType::hintGuide, DialogShow::REPLACE_CURRENT, "");
    frames(30);
    ASSERT_TRUE(topDialogIs(DialogType::hintGuide));
    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    frames(30);
    EXPECT_FALSE(dialogs->IsDialogShowing());

    dialogs->ShowDialog(DialogType::hintGuide, DialogShow::REPLACE_CURRENT, "");
    frames(30);
    auto* guide = findObject<DialogHintGuide>();
    ASSERT_NE(guide, nullptr);
    Ref<HintUI> before(button());
    guide->hintBtn->getComponent<Button>()->click();
    ASSERT_TRUE(waitForReload(before));
    EXPECT_TRUE(playbackRunning());
    EXPECT_EQ(PrefManager::getHintCount(), 1);
}

}  // namespace
}  // namespace douse::test
