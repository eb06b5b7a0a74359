#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/flow/BaseController.h"

namespace douse {

class ScrollRect;
class Text;

// The scene "Section": one entry per section and a coming-soon entry after them, scrolled to
// the section the player continues with (which also becomes the current section).
class SectionController : public BaseController {
public:
    Ref<Text> stars;
    std::string sectionItemPrefab;      // template with a SectionItem
    std::string sectionItemSoonPrefab;  // the coming-soon entry
    Ref<ScrollRect> scrollView;
    // Set by LevelManager::playNext when the next section still lacks stars: the next section
    // screen opens the star-unlock tip once.
    static bool showStarUnlockTip;

    static constexpr float kTipDelaySeconds = 0.3f;

    void start() override;
    // The entry the list scrolls to: the continue section, or the coming-soon entry after a
    // wholly passed last section.
    static int scrollTarget(int continueSection);

private:
    Routine build();
};

}  // namespace douse
