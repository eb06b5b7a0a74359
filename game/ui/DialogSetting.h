#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"
#include "game/ui/SpriteField.h"

namespace douse {

class GameObject;
class Image;
class Text;

// Settings: the effects and music switches, the language button, and a hidden test mode. Ten
// taps on an unmarked spot (the version line) switch on the hint recorder, which also opens
// locked sections and levels, and from then on every tap adds 1000 coins.
class DialogSetting : public Dialog {
public:
    static constexpr int kTestModeTaps = 10;
    static constexpr int kTestModeCoins = 1000;

    Ref<Image> sound;  // the effects toggle
    Ref<Image> music;  // the music toggle
    SpriteField soundOn, soundOff, musicOn, musicOff;
    Ref<Text> language;        // the current language's name
    int testModeCount = 0;     // taps on the test area since the dialog opened
    Ref<GameObject> languageBtn;
    Ref<GameObject> testArea;  // the unmarked tap area of the test mode
    Ref<Text> version;         // the game's version, shown over the test area

    void start() override;

    void onSound();
    void onMusic();
    void onChangeLanguage();
    void openTestMode();

private:
    void showSwitches();
};

}  // namespace douse
