/*
 * Checks how the result and pause dialogs are left, and what the pause and star unlock dialogs
 * show. The leaving tests add a scene loader to the persistent scene and hook a handler into its
 * event before a load. An open dialog stops game time, so the handler records whether time was
 * running again by the moment the load began. The remaining tests use the plain results fixture
 * and compare a dialog with the stored switches or the level catalogue.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/ui/results/DialogPause.h"
#include "game/ui/results/DialogStarUnlockTip.h"
#include "tests/game/ui/results/ResultsTestSupport.h"

namespace douse::test {
namespace {

class ResultsLeaveTest : public ResultsTest {
protected:
    void SetUp() override {
        // The level has to load first; the loader then goes into the persistent scene, so it
        // outlives the scene changes the tests make.
        ResultsTest::SetUp();
        // The covered loader without its cover: it loads at once.
        GameObject* keeper = GameObject::createIn(SceneManager::instance().persistentScene(), "DontDestroy");
        loader = keeper->addComponent<SceneAnimCoverManager>();
    }
    // Watches the time scale from a handler run after those of the dialogs open now.
    void watchTimeScale() {
        // Removing before adding moves the handler to the end of the list when a loop calls this
        // again. It must therefore be called after the dialog has opened and added its own
        // handler.
        loader->actionBeforeLoadScene.remove(seeTimeScale);
        loader->actionBeforeLoadScene.add(seeTimeScale);
    }
    void TearDown() override {
        // The handler captures this fixture, so it may not stay subscribed beyond the test. The
        // loader is looked up again, not taken from the member, in case it no longer exists.
        if (SceneAnimCoverManager* l = SceneAnimCoverManager::Instance.get()) l->actionBeforeLoadScene.remove(seeTimeScale);
    }

    SceneAnimCoverManager* loader = nullptr;
    // Time scales here are 0 or 1, so -1 left in place means that the handler did not run.
    float timeScaleBeforeLoad = -1;  // as the handlers after the dialogs' own find it
    Handler<void()> seeTimeScale = Handler<void()>::callable([this] { timeScaleBeforeLoad = Time::timeScale(); });
};

TEST_F(ResultsLeaveTest, LeavingFromThePauseDialogClosesItAtOnceAndGivesTheGameItsTimeBack) {
    Time::setTimeScale(1.0f);
    auto* pause = open<DialogPause>(DialogType::pause, 0);
    ASSERT_NE(pause, nullptr);
    // Empties when the dialog is destroyed. The raw pointer is good only until the next frames
    // run, so after them the test asks this reference alone.
    Ref<Dialog> ref(pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    watchTimeScale();
    click(pause->homeBtn);
    EXPECT_FLOAT_EQ(timeScaleBeforeLoad, 1.0f) << "the dialog closed itself before the load";
    EXPECT_FALSE(pause->hidingAnimation) << "no hide animation";
    frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::instance().activeSceneName(), "Home");
}

TEST_F(ResultsLeaveTest, WinAndFailDialogsCloseThemselvesBeforeAnySceneChange) {
    for (DialogType type : {DialogType::win, DialogType::lose}) {
        // The previous pass ended in another scene, so each pass loads its own level and resets
        // the recorded time scale.
        loadLevel(0);
        frames(2);
        dialogs = DialogController::instance.get();
        timeScaleBeforeLoad = -1;
        Dialog* dialog = open<Dialog>(type, 3);
        ASSERT_NE(dialog, nullptr);
        wait(0.3f);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
        watchTimeScale();
        // Calls the loader directly, without any of the dialog's buttons: closing must hang on the
        // load event, not on a click.
        loader->loadScene("Level");
        EXPECT_TRUE(dialog->isClosed()) << dialogTypeName(type);
        EXPECT_FLOAT_EQ(timeScaleBeforeLoad, 1.0f);
        frames(2);
        EXPECT_EQ(SceneManager::instance().activeSceneName(), "Level");
    }
}

// The back key on a result dialog does what its main button does: a finished level is never
// left without a way on.
TEST_F(ResultsLeaveTest, TheBackKeyOnAResultDialogDoesWhatItsMainButtonDoes) {
    struct Case {
        DialogType type;
        int stars;
        const char* scene;  // the scene loaded after the press
        // A win moves on from level 0 to 1, while a fail loads level 0 again.
        int levelIndex;
    };
    for (const Case& c : {Case{DialogType::win, 3, "Section_1_2", 1}, Case{DialogType::lose, 0, "Section_1_1", 0}}) {
        SCOPED_TRACE(dialogTypeName(c.type));
        loadLevel(0);
        frames(2);
        dialogs = DialogController::instance.get();
        Ref<Dialog> dialog(open<Dialog>(c.type, c.stars));
        ASSERT_TRUE(dialog);
        wait(0.3f);
        // The frame is built by hand so that the press belongs to exactly the one the engine
        // handles next.
        Input::beginFrame();
        Input::pressBack();
        engine->frame(kFrame);
        frames(2);
        EXPECT_FALSE(dialog) << "closed by the scene change";
        EXPECT_EQ(SceneManager::instance().activeSceneName(), c.scene);
        EXPECT_EQ(LevelManager::levelIndex, c.levelIndex);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(ResultsTest, PauseTogglesTheSwitchesAndShowsThem) {
    // One switch starts on and the other off, so a single click on each covers both directions.
    PrefManager::setSoundEnable(true);
    PrefManager::setBgMusiceEnable(false);
    auto* pause = open<DialogPause>(DialogType::pause, 0);
    ASSERT_NE(pause, nullptr);
    // Headless tests load no sprites: the image's path tells which one it shows.
    EXPECT_EQ(pause->sound->spritePath, pause->soundOnPath);
    EXPECT_EQ(pause->music->spritePath, pause->musicOffPath);

    click(Ref<GameObject>(pause->sound->gameObject()));
    click(Ref<GameObject>(pause->music->gameObject()));
    EXPECT_FALSE(PrefManager::isSoundEnable());
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_EQ(pause->sound->spritePath, pause->soundOffPath);
    EXPECT_EQ(pause->music->spritePath, pause->musicOnPath);

    click(pause->resumeBtn);
    // No frame has run since the click: closing and restarting time both happen within it.
    EXPECT_TRUE(pause->isClosed());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ResultsTest, StarUnlockTipNamesTheStarsOfTheNextSection) {
    auto* tip = open<DialogStarUnlockTip>(DialogType::starUnlockTip, 0);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->sectionIndex, LevelManager::getContinueSectionIndex() + 1);
    EXPECT_EQ(tip->unlockStar->text, std::to_string(LevelManager::getSection(tip->sectionIndex).unlockStarCount));
}

}  // namespace
}  // namespace douse::test
