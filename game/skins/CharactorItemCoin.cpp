#include "game/skins/CharactorItemCoin.h"

#include "engine/ui/Text.h"

namespace douse {

void CharactorItemCoin::start() {
    CharactorItemBase::start();
    if (Text* t = priceTxt.get()) t->text = std::to_string(unlockValue);
}

bool CharactorItemCoin::unlock() { return false; }

}  // namespace douse
