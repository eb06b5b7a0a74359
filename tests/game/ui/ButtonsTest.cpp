#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/core/SoundManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/ButtonToggleBgMusic.h"
#include "game/ui/ButtonToggleSound.h"
#include "game/ui/DialogSetting.h"
#include "tests/game/flow/HomeFixture.h"

namespace douse::test {
namespace {

class ButtonsTest : public HomeTest {
protected:
    static bool musicPlaying() {
        SoundManager* sounds = SoundManager::existingInstance();
        return sounds && sounds->bgAudioSource && sounds->bgAudioSource->isPlaying();
    }
};

// Both toggles of the settings dialog (the pause dialog carries the same two): each starts on
// the stored switch, and each tap stores the flipped switch and shows it; music also starts or
// stops at once.
TEST_F(ButtonsTest, TogglesShowTheStoredSwitchAndStoreEveryTap) {
    struct Case {
        const char* path;
        bool (*stored)();
        void (*store)(bool);
    } cases[] = {
        {"setting/panel/sound", &PrefManager::isSoundEnable, &PrefManager::setSoundEnable},
        {"setting/panel/music", &PrefManager::isBgMusiceEnable, &PrefManager::setBgMusiceEnable},
    };
    for (const Case& c : cases) {
        for (bool initially : {true, false}) {
            SCOPED_TRACE(std::string(c.path) + (initially ? " on" : " off"));
            c.store(initially);
            auto* settings = open<DialogSetting>(DialogType::setting);
            ASSERT_NE(settings, nullptr);
            GameObject* button = GameObject::find(c.path);
            ASSERT_NE(button, nullptr);
            auto* toggle = button->getComponent<ButtonToggle>();
            ASSERT_NE(toggle, nullptr);
            auto* image = button->getComponent<Image>();
            auto spriteFor = [&](bool on) { return (on ? toggle->on : toggle->off).path; };
            EXPECT_EQ(toggle->IsOn(), initially);
            EXPECT_EQ(image->spritePath, spriteFor(initially));

            tap(button);
            EXPECT_EQ(c.stored(), !initially);
            EXPECT_EQ(toggle->IsOn(), !initially);
            EXPECT_EQ(image->spritePath, spriteFor(!initially));
            if (c.stored == &PrefManager::isBgMusiceEnable) EXPECT_EQ(musicPlaying(), !initially);
            tap(button);
            EXPECT_EQ(c.stored(), initially);
            EXPECT_EQ(image->spritePath, spriteFor(initially));
            if (c.stored == &PrefManager::isBgMusiceEnable) EXPECT_EQ(musicPlaying(), initially);

            toggle->setIsOn(!initially);  // from code: the look changes, the switch does not
            EXPECT_EQ(image->spritePath, spriteFor(!initially));
            EXPECT_EQ(c.stored(), initially);
            settings->Close();
            run(0.5);
        }
    }
}

TEST_F(ButtonsTest, TheEffectsSwitchSilencesTheNextEffectAtOnce) {
    PrefManager::setSoundEnable(true);
    auto* settings = open<DialogSetting>(DialogType::setting);
    ASSERT_NE(settings, nullptr);
    tap("setting/panel/sound");
    SoundManager* sounds = SoundManager::Instance();
    sounds->soundCache.clear();
    sounds->playSound(Sound::star);
    EXPECT_EQ(sounds->soundCache.count(Sound::star), 0u);  // not even loaded
}

// A pulse after `delay`, then one every two seconds, in real time: also while a dialog pauses
// the game.
TEST_F(ButtonsTest, ShakePulsesAfterItsDelayAndEveryTwoSecondsWhileTheGameIsPaused) {
    GameObject* button = GameObject::create("button");
    auto* shake = button->addComponent<ButtonShake>();
    shake->delay = 0.5f;
    Time::setTimeScale(0.0f);
    auto scale = [&] { return button->transform().localScale().x; };
    float smallest = 1, largest = 1;
    auto watch = [&](double seconds) {
        smallest = largest = scale();
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            frames(1);
            smallest = std::min(smallest, scale());
            largest = std::max(largest, scale());
        }
    };
    watch(0.45);
    EXPECT_FLOAT_EQ(smallest, 1.0f);  // not before the delay
    EXPECT_FLOAT_EQ(largest, 1.0f);
    watch(0.4);  // the pulse: down to 0.8, up to 1.1, back to 1
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    EXPECT_NEAR(largest, 1.1f, 0.02f);
    EXPECT_NEAR(scale(), 1.0f, 0.01f);
    watch(1.6);
    EXPECT_FLOAT_EQ(smallest, 1.0f);  // the two seconds' rest
    watch(0.5);
    EXPECT_NEAR(smallest, 0.8f, 0.02f);  // and the next pulse

    button->setActive(false);  // hidden through a pulse's time, it pulses again once shown
    run(2.3);
    button->setActive(true);
    watch(2.3);
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    Time::setTimeScale(1.0f);
}

// On a screen whose back button accepts the back key: a dialog takes the key first.
TEST_F(ButtonsTest, TheBackKeyClosesAnOpenDialogFirstAndOnlyThenLeavesTheScreen) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Section"));
    frames(2);
    ASSERT_NE(SceneAnimCoverManager::Instance.get(), nullptr);
    dialogs().ShowDialog(DialogType::videoLoading, DialogShow::OVER_CURRENT, "");
    run(0.5);
    ASSERT_TRUE(dialogs().IsDialogShowing());
    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    run(1.0);
    EXPECT_FALSE(dialogs().IsDialogShowing());
    EXPECT_EQ(engine->scenes().activeSceneName(), "Section");

    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    run(2.0);  // the cover animation
    EXPECT_EQ(engine->scenes().activeSceneName(), "Home");
}

}  // namespace
}  // namespace douse::test
