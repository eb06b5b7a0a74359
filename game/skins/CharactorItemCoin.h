#pragma once
#include "engine/scene/Ref.h"
#include "game/skins/CharactorItemBase.h"

namespace douse {

class Text;

// A tile of a skin sold for coins (also the promoted skin): shows its price; a tap on a locked
// one buys it, or opens the shop when the balance falls short.
class CharactorItemCoin : public CharactorItemBase {
public:
    Ref<Text> priceTxt;

    void start() override;
    bool canClickUnlock() override { return true; }
    bool unlock() override;
};

}  // namespace douse
