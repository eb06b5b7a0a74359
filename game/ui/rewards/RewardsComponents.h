#pragma once

namespace douse {

// Registers the coin display, the timed gold chest, the daily reward, the lottery, the triple
// offer and the shop with the component registry.
void registerRewardsComponents();

}  // namespace douse
