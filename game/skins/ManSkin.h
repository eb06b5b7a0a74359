#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace douse {

// On one sprite part of a displayed man (a sprite renderer, or an image of a man drawn in a
// dialog): the part shows the sprite `key` of the worn skin, from the start of its scene and
// again at every MAN_CHANGE. A man dressed in one particular skin (the skin a dialog announces)
// is pinned to it with pinnedManID and no longer follows the worn skin.
class ManSkin : public Component {
public:
    std::string key;          // the part's sprite name in every skin folder ("head", "arm", ...)
    std::string pinnedManID;  // empty: the worn skin

    void awake() override;
    void start() override;
    void onDestroy() override;

    void onManChange();
    // Shows skin manID from now on (redeal of a man in a dialog).
    void pin(const std::string& manID);
    // The skin this part shows.
    std::string shownManID() const;

    // The last path component of a sprite's name: what a part is keyed by ("Art/Play/head" -> "head").
    static std::string keyOf(const Sprite* sprite);

private:
    void apply();
};

}  // namespace douse
