/*
 * Drives the fail dialog, and the win and pause dialogs where they share its behaviour, through a
 * real loaded level with a recording fake in place of the ads service. A test first sets the
 * stored progress, the dialog counter and the remote settings, then opens a dialog and lets frames
 * run, because interstitials, stars and buttons arrive on timers. It then reads the fake's
 * records, the dialog's objects or the current dialog type. The counter and the settings are
 * static or singletons, so they must be set before the dialog opens.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/results/DialogFail.h"
#include "game/ui/results/DialogPause.h"
#include "tests/game/ui/results/ResultsTestSupport.h"

namespace douse::test {
namespace {

// The rows keep to the first day, where the interval is 2 and the dialog being opened counts too.
// One earlier dialog gives 1 + 1 = 2, enough to show; none gives 0 + 1 = 1, too few.
struct InterstitialCase {
    const char* name;
    int levelPassed;
    int showTimesBefore;  // result dialogs since the last interstitial, before this one
    // What the fake answers when asked for readiness. It records a show request even when this is
    // false, so an empty record proves that none was made.
    bool ready;
    // The tap falls inside the 0.1 s delay, so it must cancel an ad that the other rules would
    // allow.
    bool videoClicked;
    bool expectShown;
};

class DialogFailInterstitialTest : public ResultsTest, public ::testing::WithParamInterface<InterstitialCase> {};

// interstitial_level_show is 10 and the first day's interval 2.
TEST_P(DialogFailInterstitialTest, ShowsOnlyWhenEveryRuleHolds) {
    const InterstitialCase& c = GetParam();
    PrefManager::setLevelPassed(c.levelPassed);
    DialogWin::showTimes = c.showTimesBefore;
    ads.ready = c.ready;
    auto* fail = open<DialogFail>(DialogType::lose, 0);
    ASSERT_NE(fail, nullptr);
    if (c.videoClicked) click(fail->videoBtn);
    EXPECT_TRUE(ads.interstitials.empty()) << "not before 0.1 s";
    wait(0.2f);

    // Showing the ad restarts the count at 0. In every other case the dialog still adds itself, so
    // 3 before becomes 4 and a later dialog gets its chance.
    if (c.expectShown) {
        ASSERT_EQ(ads.interstitials.size(), 1u);
        EXPECT_EQ(ads.interstitials[0].first, InterstitialFrom::levelFail);
        EXPECT_EQ(ads.interstitials[0].second, "time");
        EXPECT_EQ(DialogWin::showTimes, 0);
    } else {
        EXPECT_TRUE(ads.interstitials.empty());
        EXPECT_EQ(DialogWin::showTimes, c.showTimesBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogFailInterstitialTest,
    ::testing::Values(InterstitialCase{"NinePassedLevelsNever", 9, 5, true, false, false},
                      InterstitialCase{"TenPassedLevels", 10, 1, true, false, true},
                      InterstitialCase{"TooSoonAfterTheLast", 10, 0, true, false, false},
                      InterstitialCase{"NoAdReady", 12, 3, false, false, false},
                      InterstitialCase{"PlayerWentForTheLottery", 12, 3, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, FailDialogOnTheSecondDayNeedsOnlyItself) {
    // The fixture's clock starts an hour into a day, so 86400 s lands at the same hour of the next
    // one. The settings are then rebuilt and entered again to take the new day into account. The
    // count starts at 0, so the single dialog makes it 1: enough today, while the first day would
    // have refused it.
    EpochClock::advance(86400);
    RemoteConfig::resetInstance();
    RemoteConfig::Instance().onUserEnter();
    PrefManager::setLevelPassed(10);
    ads.ready = true;
    open<DialogFail>(DialogType::lose, 0);
    wait(0.2f);
    EXPECT_EQ(ads.interstitials.size(), 1u);
}

// The lottery button of both result dialogs, for both free-prize modes.
struct LotteryCase {
    const char* name;
    DialogType type;
    int freePrize;
};

class LotteryButtonTest : public ResultsTest, public ::testing::WithParamInterface<LotteryCase> {
protected:
    struct Parts {
        // Plain pointers into one dialog, usable only while that dialog lives. The test therefore
        // reads them before it closes or replaces the dialog.
        Dialog* dialog;
        GameObject* button;
        GameObject* adIcon;
        ButtonVideo* video;
    };
    // The win dialog needs its wait because its lottery button appears only after the stars; the
    // fail dialog's can be tapped after the one frame that open() runs.
    Parts openResult() {
        if (GetParam().type == DialogType::win) {
            auto* d = open<DialogWin>(DialogType::win, 3);
            wait(1.2f);  // stars, then the lottery button pops in
            return {d, d->videoBtn.get(), d->adIcon.get(), d->btnVideo.get()};
        }
        auto* d = open<DialogFail>(DialogType::lose, 0);
        return {d, d->videoBtn.get(), d->adIcon.get(), d->btnVideo.get()};
    }
    void tap(Parts& p) {
        p.button->getComponent<Button>()->click();
        frames(2);
    }
    // The tag a finished video is announced with. Each result dialog reacts to its own tag only,
    // so it has to match the dialog under test.
    const char* videoTag() const { return GetParam().type == DialogType::win ? "Win" : "Fail"; }
};

TEST_P(LotteryButtonTest, FreeFirstSpinThenVideoOnlyWhenTheFreePrizeModeIsOff) {
    RemoteConfig::Instance().freePrize_status = GetParam().freePrize;
    // A status of 0 means that spins after the first cost a video; with 1 the button stays free.
    const bool videoMode = GetParam().freePrize == 0;
    LogCapture log;

    Parts first = openResult();
    EXPECT_FALSE(first.adIcon->activeSelf()) << "never used: free";
    EXPECT_FALSE(first.video->enabled());
    tap(first);
    EXPECT_EQ(currentType(), DialogType::lottery);
    // Only video mode has to remember the first spin, since that is what makes the next one cost a
    // video. In free mode either state is accepted.
    EXPECT_TRUE(PrefManager::isLotteryUsed() || !videoMode);
    EXPECT_EQ(first.adIcon->activeSelf(), videoMode) << "the free spin turns the button into a video button";
    EXPECT_EQ(first.video->enabled(), videoMode);
    dialogs->CloseCurrentDialog();
    frames(30);

    // Set by hand so that free mode also meets a used lottery, whatever the first tap stored. The
    // button must stay free there even so.
    PrefManager::setLotteryUsed();
    Parts later = openResult();
    EXPECT_EQ(later.adIcon->activeSelf(), videoMode);
    EXPECT_EQ(later.video->enabled(), videoMode);
    frames(2);  // the video behaviour starts listening once enabled
    tap(later);
    if (videoMode) {
        EXPECT_NE(currentType(), DialogType::lottery) << "a used lottery costs a video";
        EXPECT_EQ(currentType(), DialogType::videoLoading) << "no video ready: the loading dialog opens";
        // Plays the part of the ads service reporting a watched video; the lottery may open only
        // after this.
        videoCompleted(videoTag());
        frames(1);
    } else {
        EXPECT_NE(currentType(), DialogType::videoLoading) << "no video is asked for";
    }
    EXPECT_EQ(currentType(), DialogType::lottery);
}

INSTANTIATE_TEST_SUITE_P(Cases, LotteryButtonTest,
                         ::testing::Values(LotteryCase{"WinVideoMode", DialogType::win, 0},
                                           LotteryCase{"WinFreeMode", DialogType::win, 1},
                                           LotteryCase{"FailVideoMode", DialogType::lose, 0},
                                           LotteryCase{"FailFreeMode", DialogType::lose, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, ResultDialogsIgnoreEachOthersVideos) {
    open<DialogFail>(DialogType::lose, 0);
    // Every listener receives the completion event, so a dialog that did not compare the tag would
    // open the lottery here.
    videoCompleted("Win");
    videoCompleted("CollectStar");
    frames(2);
    EXPECT_EQ(currentType(), DialogType::lose);
    open<DialogWin>(DialogType::win, 3);
    videoCompleted("Fail");
    frames(2);
    EXPECT_EQ(currentType(), DialogType::win);
}

TEST_F(ResultsTest, TheHandShowsOnTheFirstResultDialogEverAndNeverAgain) {
    auto* fail = open<DialogFail>(DialogType::lose, 0);
    EXPECT_TRUE(fail->hand->activeSelf());
    EXPECT_TRUE(PrefManager::isWinHandShowed());

    auto* win = open<DialogWin>(DialogType::win, 3);
    // Well past the moment a first win would show its hand, about 1.3 s in, so a late hand would
    // be caught. Both dialogs share one stored flag, which the fail dialog has already set.
    wait(3.0f);
    EXPECT_FALSE(win->hand->activeSelf());
    auto* again = open<DialogFail>(DialogType::lose, 0);
    EXPECT_FALSE(again->hand->activeSelf());
}

TEST_F(ResultsTest, AFirstWinShowsTheHandOnceTheLotteryButtonIsIn) {
    auto* win = open<DialogWin>(DialogType::win, 3);
    EXPECT_FALSE(win->hand->activeSelf());
    // The flag must follow the hand itself, not the opening: a dialog left before the hand appears
    // has not used up the one showing.
    EXPECT_FALSE(PrefManager::isWinHandShowed());
    wait(1.3f);
    EXPECT_TRUE(win->hand->activeSelf());
    EXPECT_TRUE(PrefManager::isWinHandShowed());
    win->videoBtn->getComponent<Button>()->click();
    EXPECT_FALSE(win->hand->activeSelf()) << "a tap on the lottery puts the hand away";
}

TEST_F(ResultsTest, FailShowsTheLevelAndTheStarTotal) {
    auto* fail = open<DialogFail>(DialogType::lose, 0);
    EXPECT_EQ(fail->title->text, LocalizationManager::Instance().getLocalizeStringFormat("LEVEL_dialog_title", "1"));
    EXPECT_EQ(fail->starCountTxt->text, "0/" + std::to_string(LevelManager::totalStars));
    // The dialog counts itself on opening; the interstitial interval is measured with this number.
    EXPECT_EQ(DialogWin::showTimes, 1);
    // The getter returns a number, so false here means 0 passed levels.
    EXPECT_FALSE(PrefManager::getLevelPassed()) << "a fail stores nothing";
}

// The level's own templates: the controller's outcomes open these dialogs.
TEST_F(ResultsTest, TheLevelOpensTheseDialogsForItsOutcomes) {
    auto* controller = findObject<GameController>();
    ASSERT_NE(controller, nullptr);
    controller->onFail();
    // An outcome opens its dialog after a delay, unlike the menu below, which needs a single
    // frame.
    run(2.1f);
    EXPECT_NE(dynamic_cast<DialogFail*>(dialogs->current.get()), nullptr);

    loadLevel(0);
    frames(2);
    // The pointer taken in SetUp belongs to the earlier level, so it is fetched again after each
    // load before anything reads the current dialog.
    dialogs = DialogController::instance.get();
    findObject<GameController>()->onLevelComplete();
    run(2.1f);
    EXPECT_NE(dynamic_cast<DialogWin*>(dialogs->current.get()), nullptr);

    loadLevel(0);
    frames(2);
    dialogs = DialogController::instance.get();
    findObject<GameController>()->onMenu();
    frames(1);
    EXPECT_EQ(currentType(), DialogType::pause);
    EXPECT_NE(dynamic_cast<DialogPause*>(dialogs->current.get()), nullptr);
}

}  // namespace
}  // namespace douse::test
