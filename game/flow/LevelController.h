#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/flow/BaseController.h"

namespace douse {

class Image;
class ScrollRect;
class Text;

// The scene "Level": the levels of the current section with their stars and lock state,
// scrolled to the first level not yet passed.
class LevelController : public BaseController {
public:
    std::string levelItemPrefab;  // template with a LevelItem
    Ref<ScrollRect> scrollView;
    Ref<Text> stars;             // whole game, earned/obtainable
    Ref<Text> progressTxt;       // current section, earned/obtainable
    Ref<Image> progressImg;      // filled by the share of levels passed
    Ref<Text> title;
    Ref<Text> levelProgressTxt;  // levels passed/level count

    void start() override;
    // The entry the list scrolls to: the unlock value, at most the last level.
    static int scrollTarget(int unlockValue, int levelCount);

private:
    Routine build();
};

}  // namespace douse
