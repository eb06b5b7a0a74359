/*
 * Shows the stored sound, music and language choices and changes them on a click. The handlers
 * write the setting first and then redraw from the stored value, so the pictures can't drift from
 * what is saved. Taps on the test area are counted separately and unlock the test mode.
 */
#include "game/ui/DialogSetting.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/hints/HintHelpter.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

void DialogSetting::start() {
    Dialog::start();
    // A toggle behaviour on a switch's button stores the switch itself.
    if (Image* i = sound.get(); i && !hasToggleBehaviour(i->gameObject()))
        results::onClick(Ref<GameObject>(i->gameObject()), this, &DialogSetting::onSound);
    if (Image* i = music.get(); i && !hasToggleBehaviour(i->gameObject()))
        results::onClick(Ref<GameObject>(i->gameObject()), this, &DialogSetting::onMusic);
    results::onClick(languageBtn, this, &DialogSetting::onChangeLanguage);
    results::onClick(testArea, this, &DialogSetting::openTestMode);
    showSwitches();
    if (Text* t = language.get()) t->text = LocalizationManager::Instance().getLanguageName();
    if (Text* t = version.get()) t->text = "v" + AppInfo::version();
}

void DialogSetting::showSwitches() {
    (PrefManager::isSoundEnable() ? soundOn : soundOff).showIn(sound.get());
    (PrefManager::isBgMusiceEnable() ? musicOn : musicOff).showIn(music.get());
}

void DialogSetting::onSound() {
    setSoundSwitch(!PrefManager::isSoundEnable());
    showSwitches();
}

void DialogSetting::onMusic() {
    setMusicSwitch(!PrefManager::isBgMusiceEnable());
    showSwitches();
}

void DialogSetting::onChangeLanguage() {
    LocalizationManager& texts = LocalizationManager::Instance();
    texts.changeLanguage();
    // Read after changeLanguage(), so the label shows the new language.
    if (Text* t = language.get()) t->text = texts.getLanguageName();
}

void DialogSetting::openTestMode() {
    // Taps 1 to 9 return here. The count isn't reset, so the tenth and each later tap run the
    // rest: 12 taps add 3000 coins.
    if (++testModeCount < kTestModeTaps) return;
    HintHelpter::openEdit = true;
    Log::error("open test mode");
    Coins::updateCoin(kTestModeCoins, "Administrator");
}

}  // namespace douse
