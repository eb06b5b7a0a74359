#pragma once
#include <string>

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
    // Where the four sprites come from; an image given a path loads it when first drawn.
    std::string soundOnPath, soundOffPath, musicOnPath, musicOffPath;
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
    static void show(Image* image, const SpritePtr& sprite, const std::string& path);

    results::CloseBeforeSceneLoad closeBeforeLoad_;
};

}  // namespace douse
