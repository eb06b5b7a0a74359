#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

class ButtonVideo;
class Button;
class Dialog;
class GameObject;
class SceneAnimCoverManager;

// What the result dialogs share: their pop-in animation, the lottery button's two modes, the
// title and star total texts, and the way they leave the level. All waits are in real time,
// because the open dialog holds the game's time scale at 0.
namespace results {

// Activates the elements at scale 0, grows them to 1.2 over 0.12 s and settles them at 1 over
// 0.083 s. Missing elements are skipped; they share the waits.
Routine popIn(std::vector<Ref<GameObject>> elements);
// Scales the element to `scale` over `seconds` (real time) and waits as long.
Routine scaleTo(Ref<GameObject> element, float scale, float seconds);

// The lottery button needs a video when the lottery was used before and the free prize mode
// is off (freePrize_status 0); then the ad marker shows and the video behaviour is on.
bool lotteryNeedsVideo();
void setLotteryVideo(GameObject* adIcon, ButtonVideo* video, bool needsVideo);
// The lottery wheel over the result dialog (null template: the controller logs it).
void openLottery();

std::string levelTitle();      // "Level 12"
std::string starTotalText();   // earned "/" obtainable

void loadScene(const std::string& name);  // through the covered loader
void setActive(const Ref<GameObject>& element, bool active);
// Adds a click listener to the button on the element, if it has one.
void addClick(const Ref<GameObject>& element, std::function<void()> action);
// A click on the element's button calls the dialog's handler while the dialog lives.
template <class D>
void onClick(const Ref<GameObject>& element, D* dialog, void (D::*handler)()) {
    addClick(element, [self = Ref<D>(dialog), handler] {
        if (D* d = self.get()) (d->*handler)();
    });
}

// Closes the dialog just before any scene change, while it lives. Bind in awake, unbind in
// onDestroy (the loader may be gone by then: the binding remembers which one it joined).
class CloseBeforeSceneLoad {
public:
    void bind(Dialog* dialog);
    void unbind();

private:
    Dialog* dialog_ = nullptr;
    Ref<SceneAnimCoverManager> loader_;
};

}  // namespace results
}  // namespace douse
