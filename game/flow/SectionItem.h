#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
struct Section;
class Image;
class Text;

// One entry of the section list: picture, localised name, level range, stars and lock state.
// A tap opens the section's level list, or, while it is locked, the star-unlock tip.
class SectionItem : public Component {
public:
    Ref<Text> title;
    Ref<Text> levelIndex;  // the range of global level numbers
    Ref<Text> progress;
    Ref<Image> sectionImg;
    Ref<GameObject> cleared;
    Ref<GameObject> lockObj;
    Ref<Text> unlockTip;  // on the lock: how many stars open the section
    int sectionIndex = 0;  // set by the controller

    void start() override;
    void onItemClick();
    bool isUnlocked() const { return unlocked; }

    // The picture of a section, made at build time from its first level.
    static std::string picturePath(const Section& section);

private:
    bool unlocked = false;
};

}  // namespace douse
