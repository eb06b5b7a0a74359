#pragma once
#include <nlohmann/json_fwd.hpp>

namespace douse {

// The rewards as a player sees them, for the state dump: the stored balance and what each coin
// display shows, the timed gold chest, the daily reward (offered now, steps claimed, its claim
// buttons), the lottery wheel and the triple offer when open, and the shop.
nlohmann::ordered_json dumpRewards();

}  // namespace douse
