#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "game/skins/CharactorItemBase.h"

namespace douse {

class Image;
class Text;

// A tile of a skin that unlocks by itself once a count reaches unlockValue: its counter shows
// how far the player is ("3/10") and its bar fills alike. Taps on a locked one are ignored.
class CharactorItemProgress : public CharactorItemBase {
public:
    struct Progress {
        std::string text;  // the count, at most unlockValue, "/", unlockValue
        float fill = 0;    // 0..1
    };
    static Progress progressOf(int count, int unlockValue);

    Ref<Text> progressTxt;
    Ref<Image> progressImg;

    void start() override;
    bool canClickUnlock() override { return false; }

protected:
    virtual int count() const = 0;
};

// Passed levels toward a level skin.
class CharactorItemLevel : public CharactorItemProgress {
protected:
    int count() const override;
};

// Watched rewarded videos toward a video skin.
class CharactorItemVideo : public CharactorItemProgress {
protected:
    int count() const override;
};

}  // namespace douse
