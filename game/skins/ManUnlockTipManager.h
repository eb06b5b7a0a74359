#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/skins/ManConfig.h"

namespace douse {

// Lives for the whole run on the persistent object. Unlocks the skins earned by passed levels
// and by watched rewarded videos (every completed video counts, whatever its tag), and queues
// a tip for each; the next level start shows them, one after another, as skin unlock dialogs.
// Tips live in memory only: the skins themselves are stored the moment they unlock.
class ManUnlockTipManager : public Component {
public:
    static constexpr const char* kHintVideoTag = "hint";
    static constexpr float kNextTipDelay = 0.1f;  // real seconds between two tips

    static Ref<ManUnlockTipManager> instance;

    std::vector<std::string> unlockedManShow;         // pending tips, oldest first
    std::vector<int32_t> unlockedManType;             // FROM_LEVEL or FROM_VIDEO, per tip
    std::vector<std::optional<ManConfig>> unlockedManNext;  // next skin of the kind, per tip
    // The next request to show a tip is skipped once: the first after start-up, and the one
    // that starts the level a hint video is about to play.
    bool videoFromHint = true;
    std::vector<ManConfig> levelMans;  // TYPE_LEVEL skins in catalogue order
    std::vector<ManConfig> videoMans;  // TYPE_VIDEO skins in catalogue order

    void awake() override;
    void onDestroy() override;

    // Shows the oldest pending tip; true when a dialog was opened. A scene that cannot show
    // the dialog keeps the tip for a later level start.
    bool showManUnlockTip();
    void onNewLevelPassed();
    void onRewardVideoComplete(const std::string& from);

private:
    // Unlocks the first skin of mans not owned yet when count has reached it, and queues its tip.
    bool unlockNext(const std::vector<ManConfig>& mans, int count, int32_t from);
};

}  // namespace douse
