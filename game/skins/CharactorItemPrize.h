#pragma once
#include "game/skins/CharactorItemBase.h"

namespace douse {

// Tiles of skins won elsewhere, the daily reward's and the lottery wheel's: a locked one only
// says where to win it and ignores taps.
class CharactorItemDaily : public CharactorItemBase {
public:
    bool canClickUnlock() override { return false; }
};

class CharactorItemLottery : public CharactorItemBase {
public:
    bool canClickUnlock() override { return false; }
};

}  // namespace douse
