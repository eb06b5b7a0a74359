#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/skins/ManConfig.h"
#include "game/ui/Dialog.h"

namespace douse {

class GameObject;
class Image;
class Text;

// The skin unlock dialog: presents a newly gained skin on a man, offers to wear it now, and,
// after an automatic unlock (passed levels or watched videos), shows how far the player is
// toward the next skin of that kind. Whoever opens it sets unlockManID first.
class DialogManUnlock : public Dialog {
public:
    static constexpr int32_t FROM_OTHER = 0;  // no progress toward a next skin
    static constexpr int32_t FROM_LEVEL = 1;
    static constexpr int32_t FROM_VIDEO = 2;
    static constexpr float kProgressDelay = 1.5f;  // real seconds before the progress panel

    static std::string unlockManID;  // the skin to announce

    int32_t baseOrder = 0;  // the canvas's sorting order, read at start
    Ref<GameObject> man;
    Ref<GameObject> useNowBtn, latterBtn;
    Ref<GameObject> levelDesc, videoDesc;
    Ref<Text> levelDescTxt, videoDescTxt;
    Ref<Image> levelProgressImg, videoProgressImg;
    Ref<Text> levelProgressTxt, videoProgressTxt;
    Ref<Image> levelManShortCut, videoManShortCut;
    int32_t unlockFrom = FROM_OTHER;
    std::optional<ManConfig> nextMan;  // the next skin of the same kind, or none

    void start() override;

    // Dresses the displayed man obj in skin manID: every sprite part shows that skin's sprite of
    // the same name and draws at baseOrder + its own order + 1; every particle system is raised
    // alike and keeps moving in real time.
    static void redeal(GameObject* obj, int baseOrder, const std::string& manID);
    void onUseNow();

private:
    // One progress panel: thumbnail, description, counter and bar toward nextMan.
    struct ProgressPanel {
        Ref<GameObject> panel;
        Ref<Image> shortcut;
        Ref<Text> description;
        Ref<Image> bar;
        Ref<Text> counter;
        std::string descriptionKey;
        int count;
    };
    void showNextMan();
    // Without a progress panel to show, its empty slot closes up.
    void closeProgressSlot();
    ProgressPanel progressPanel() const;
    Routine showProgress(ProgressPanel panel);
};

}  // namespace douse
