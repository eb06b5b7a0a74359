#pragma once
#include <cstdint>
#include <string>

namespace douse {

// One entry of the skin catalogue.
class ManConfig {
public:
    static constexpr int32_t TYPE_COIN = 0;
    static constexpr int32_t TYPE_DAILY = 1;
    static constexpr int32_t TYPE_LOTTERY = 2;
    static constexpr int32_t TYPE_LEVEL = 3;
    static constexpr int32_t TYPE_VIDEO = 4;
    static constexpr int32_t TYPE_PROMOTE = 5;

    ManConfig(std::string manID, int32_t unlockType, int32_t unlockValue)
        : unlockType(unlockType), unlockValue(unlockValue), manID(std::move(manID)) {}

    int32_t unlockType;
    int32_t unlockValue;  // coins, passed levels or videos, by type
    std::string manID;
};

}  // namespace douse
