#pragma once
#include <string>

#include "game/ui/Dialog.h"

namespace douse {

// The shop: the balance and free coins for a rewarded video (its ButtonVideo plays the video
// tagged "Shop"). Opened with from "click" by the coin buttons and "NoCoins" when a skin costs
// more than the balance; it does not read from.
class DialogShop : public Dialog {
public:
    static constexpr int kVideoCoins = 400;
    static constexpr const char* kVideoTag = "Shop";

    void awake() override;
    void onDestroy() override;

    void onRewardVideoComplete(const std::string& from);
};

}  // namespace douse
