/*
 * Offers the ways out of a paused level and two switches. The switch states live in the
 * preferences, not here: a click writes the opposite value and showSwitches reads both back to
 * choose the pictures. Leaving goes through the scene loader, whose callback closes the dialog
 * through closeBeforeLoad_.
 */
#include "game/ui/results/DialogPause.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/ui/ButtonToggle.h"
#include "game/ui/SoundSwitches.h"

namespace douse {

void DialogPause::awake() {
    Dialog::awake();
    closeBeforeLoad_.bind(this);
}

void DialogPause::onDestroy() { closeBeforeLoad_.unbind(); }

void DialogPause::start() {
    Dialog::start();
    results::onClick(resumeBtn, this, &DialogPause::onResume);
    results::onClick(levelBtn, this, &DialogPause::onLevel);
    results::onClick(homeBtn, this, &DialogPause::onHome);
    // A toggle behaviour on a switch's button stores the switch itself.
    if (Image* i = sound.get(); i && !hasToggleBehaviour(i->gameObject()))
        results::addClick(Ref<GameObject>(i->gameObject()), [this] { onSound(); });
    if (Image* i = music.get(); i && !hasToggleBehaviour(i->gameObject()))
        results::addClick(Ref<GameObject>(i->gameObject()), [this] { onMusic(); });
    if (Text* t = title.get()) t->text = results::levelTitle();
    showSwitches();
}

// Sprite and path are set together, so the image never keeps the path of the other state.
void DialogPause::show(Image* image, const SpritePtr& sprite, const std::string& path) {
    if (!image) return;
    image->sprite = sprite;
    image->spritePath = path;
}

void DialogPause::showSwitches() {
    const bool effects = PrefManager::isSoundEnable();
    const bool bgMusic = PrefManager::isBgMusiceEnable();
    // With effects on and music off this picks soundOn and musicOff, each with its own path.
    show(sound.get(), effects ? soundOn : soundOff, effects ? soundOnPath : soundOffPath);
    show(music.get(), bgMusic ? musicOn : musicOff, bgMusic ? musicOnPath : musicOffPath);
}

void DialogPause::onResume() { Close(); }

// The animation must be cleared before loadScene, because the close comes from inside the loader's
// work.
void DialogPause::leaveFor(const char* scene) {
    // No hide animation: the loader's close then restores the time scale at once.
    hidingAnimation = nullptr;
    results::loadScene(scene);
}

void DialogPause::onLevel() { leaveFor("Level"); }
void DialogPause::onHome() { leaveFor("Home"); }

void DialogPause::onSound() {
    // The new value is stored before the redraw, which reads it back.
    setSoundSwitch(!PrefManager::isSoundEnable());
    showSwitches();
}

void DialogPause::onMusic() {
    setMusicSwitch(!PrefManager::isBgMusiceEnable());
    showSwitches();
}

}  // namespace douse
