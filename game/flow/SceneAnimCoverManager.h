#pragma once
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/HandlerList.h"

namespace douse {

class Animator;

// The covered scene loader on the persistent object. loadScene plays the cover ("start"); the
// covering clip calls onFadeOutEnd once the screen is hidden; the scene loads under the cover,
// and when it reports that it has loaded the cover lifts ("end"). Requests made while a change
// is under way are dropped, so two quick taps load once.
class SceneAnimCoverManager : public Component, public AnimationEventReceiver {
public:
    static Ref<SceneAnimCoverManager> Instance;

    HandlerList<void()> actionBeforeLoadScene;  // run just before the new scene loads
    Ref<Animator> coverAnim;                    // the animator on this object when not set
    std::string sceneName;                      // the scene being loaded
    bool isAnimating = false;                   // from a request until that scene has loaded

    void loadScene(const std::string& sceneName);
    void onFadeOutEnd();
    // Loads the pending scene without the actionBeforeLoadScene handlers.
    void fadeIn();

    void onAnimationEvent(const std::string& functionName, const std::string& argument) override;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void onSceneLoaded(const std::string& name);
    void requestLoad();
    void uncover();

    int loadedListener_ = 0;
    bool loadRequested_ = false;  // asked the scene manager; waiting for its notification
};

}  // namespace douse
