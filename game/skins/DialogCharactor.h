#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/ui/Dialog.h"

namespace douse {

class Canvas;
class GameObject;

// The skin gallery: all forty skins as tiles, the owned ones first and then the locked ones,
// each group in gallery order. While the promotion runs a banner on top shows the promoted skin
// on a man, its price and the time left, and gives it for one rewarded video
// ("Promote_manUI"). The tiles' order is fixed when the gallery opens; buying or unlocking a
// skin changes a tile's look, not its place.
class DialogCharactor : public Dialog {
public:
    static constexpr const char* kVideoTag = "Promote_manUI";
    static constexpr int kTileKinds = 5;  // coin, daily, lottery, level, video

    // Tile templates by unlock type (0 coin, 1 daily, 2 lottery, 3 level, 4 video); the promoted
    // skin's tile is a coin tile.
    std::vector<std::string> itemPrefabs;
    Ref<GameObject> parent;        // holds the tiles in creation order
    Ref<GameObject> promoteObj;    // the promotion banner
    Ref<GameObject> promoteMan;    // the promoted man shown in the banner
    Ref<Canvas> topCanvas;         // drawn above the dialog
    std::vector<std::string> unlockMans;  // the owned skins, read when the gallery starts
    Ref<GameObject> coinBtn;       // the balance display: a tap opens the shop

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Moves the owned ids (those in unlockMans) to the front, keeping the relative order of
    // both groups.
    void reOrderMan(std::vector<std::string>& manOrder) const;
    // The template index for a skin of this unlock type.
    static int prefabIndexFor(int unlockType);

    void onRewardVideoComplete(const std::string& from);
    void onPromoteManCoinUnlock();
    void onCoinClick();

private:
    void createTiles(const std::vector<std::string>& manOrder);
};

}  // namespace douse
