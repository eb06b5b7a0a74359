#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/SpriteField.h"

namespace douse {

class GameObject;
class Image;

// One skin's tile in the gallery: its thumbnail and whether it is locked, owned or worn, shown
// by three overlays and the background. A tap on an owned tile wears the skin; a tap on a locked
// one is up to the kind of tile (only coin tiles can buy). With the hint recorder's test mode on,
// a tap unlocks any skin. Tiles follow every change of the worn skin.
class CharactorItemBase : public Component {
public:
    enum class State { Locked, Owned, Worn };

    Ref<Image> manImg;
    std::string manID;        // set by the gallery
    int32_t unlockValue = 0;  // the catalogue value, set by the gallery
    Ref<GameObject> lockedObj, unlockedObj, inUseObj;
    SpriteField normal, unlocked, inUse;  // the background of each state
    Ref<Image> bg;  // the image on the tile, found when it is created

    // The state of a skin by the save: worn, owned or locked.
    static State stateOf(const std::string& manID);

    void awake() override;
    void onDestroy() override;
    void start() override;

    // What a tap on a locked tile does, once canClickUnlock allows it: true when the skin is now
    // the player's.
    virtual bool unlock() { return false; }
    virtual bool canClickUnlock() = 0;

    void onClick();
    // The worn skin changed: shows the tile's state anew.
    void onManSelected();

    State shownState() const { return shown_; }

protected:
    void show(State state);

private:
    State shown_ = State::Locked;
};

}  // namespace douse
