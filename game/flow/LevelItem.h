#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
struct Section;
class Image;
class Text;

// One entry of the level list: "Level N", preview, three stars and the lock. A tap starts the
// level, or, while it is locked, opens the locked-level tip.
class LevelItem : public Component {
public:
    Ref<Text> txt;
    Ref<GameObject> lockObj;
    std::string starOff = "Art/Flow/star_off";  // sprites of an empty and a full star
    std::string starOn = "Art/Flow/star_on";
    Ref<Image> shortCut;
    std::vector<Ref<Image>> starItems;
    int levelIndex = 0;  // within the current section; set by the controller

    void start() override;
    void onClick();
    bool isUnlocked() const { return unlocked; }

    // The preview picture of a level of a section, made at build time.
    static std::string previewPath(const Section& section, int levelIndex);

private:
    bool unlocked = false;
};

}  // namespace douse
