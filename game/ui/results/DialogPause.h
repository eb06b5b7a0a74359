#pragma once
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"
#include "game/ui/results/ResultSupport.h"

namespace douse {

class GameObject;
class Image;
class Text;

// The pause menu: resume, leave the level for the level list or home (closing at once, so the
// time scale is back before the scene changes), and the effects and music switches.
class DialogPause : public Dialog {
public:
    Ref<Text> title;
    Ref<Image> sound;  // the effects toggle
    Ref<Image> music;  // the music toggle
    SpritePtr soundOn, soundOff, musicOn, musicOff;
    Ref<GameObject> resumeBtn;
    Ref<GameObject> levelBtn;
    Ref<GameObject> homeBtn;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onResume();
    void onLevel();
    void onHome();
    void onSound();
    void onMusic();

private:
    void leaveFor(const char* scene);
    void showSwitches();

    results::CloseBeforeSceneLoad closeBeforeLoad_;
};

}  // namespace douse
