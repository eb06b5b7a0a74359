#include "game/skins/ManStyleManager.h"

#include <algorithm>
#include <memory>

#include "game/core/PrefManager.h"
#include "game/core/Util.h"

namespace douse {
namespace {
std::unique_ptr<ManStyleManager>& holder() {
    static std::unique_ptr<ManStyleManager> manager;
    return manager;
}
}  // namespace

ManStyleManager& ManStyleManager::instance() {
    if (!holder()) holder().reset(new ManStyleManager());
    return *holder();
}

void ManStyleManager::resetInstance() { holder().reset(); }

ManStyleManager::ManStyleManager() : manID(PrefManager::getManStyle()) {
    using M = ManConfig;
    typeConfig = {
        {"0", M::TYPE_COIN, 0},        {"16", M::TYPE_COIN, 1000},   {"13", M::TYPE_COIN, 2000},
        {"11", M::TYPE_COIN, 3000},    {"15", M::TYPE_COIN, 4000},   {"1", M::TYPE_COIN, 4000},
        {"19", M::TYPE_COIN, 500},     {"17", M::TYPE_COIN, 4000},   {"18", M::TYPE_COIN, 4000},
        {"14", M::TYPE_COIN, 4000},    {"8", M::TYPE_COIN, 4000},    {"5", M::TYPE_COIN, 2000},
        {"20", M::TYPE_COIN, 4000},    {"25", M::TYPE_COIN, 2000},   {"26", M::TYPE_COIN, 4000},
        {"27", M::TYPE_COIN, 2000},    {"30", M::TYPE_COIN, 4000},   {"31", M::TYPE_COIN, 4000},
        {"32", M::TYPE_COIN, 4000},    {"33", M::TYPE_COIN, 4000},   {"34", M::TYPE_COIN, 4000},
        {"35", M::TYPE_COIN, 4000},    {"36", M::TYPE_COIN, 4000},   {"37", M::TYPE_COIN, 4000},
        {"39", M::TYPE_COIN, 4000},    {"2", M::TYPE_DAILY, 0},      {"7", M::TYPE_DAILY, 0},
        {"22", M::TYPE_DAILY, 0},      {"28", M::TYPE_LOTTERY, 0},   {"24", M::TYPE_LOTTERY, 0},
        {"29", M::TYPE_LOTTERY, 0},    {"38", M::TYPE_VIDEO, 10},    {"6", M::TYPE_VIDEO, 20},
        {"23", M::TYPE_VIDEO, 35},     {"21", M::TYPE_VIDEO, 50},    {"4", M::TYPE_LEVEL, 5},
        {"3", M::TYPE_LEVEL, 35},      {"10", M::TYPE_LEVEL, 50},    {"9", M::TYPE_LEVEL, 100},
        {"12", M::TYPE_PROMOTE, 4000},
    };
    order = {"0",  "16", "12", "38", "2",  "29", "32", "11", "15", "14", "36", "1",  "6",  "7",
             "4",  "33", "18", "8",  "20", "37", "13", "3",  "22", "24", "25", "26", "27", "28",
             "23", "10", "30", "31", "17", "34", "35", "19", "5",  "9",  "21", "39"};
}

ManConfig* ManStyleManager::getManByID(const std::string& id) {
    for (ManConfig& m : typeConfig)
        if (m.manID == id) return &m;
    return nullptr;
}

ManConfig* ManStyleManager::getPromoteMan() {
    for (ManConfig& m : typeConfig)
        if (m.unlockType == ManConfig::TYPE_PROMOTE) return &m;
    return nullptr;
}

void ManStyleManager::changePromoteMan(const std::string& id) {
    ManConfig* man = getManByID(id);
    if (!man || man->unlockType == ManConfig::TYPE_PROMOTE) return;
    ManConfig* promote = getPromoteMan();
    if (!promote) return;
    std::string promoteID = promote->manID;
    man->manID = promoteID;
    promote->manID = id;
    auto a = std::find(order.begin(), order.end(), id);
    auto b = std::find(order.begin(), order.end(), promoteID);
    if (a != order.end() && b != order.end()) std::iter_swap(a, b);
}

bool ManStyleManager::isHaveManPromote() {
    ManConfig* promote = instance().getPromoteMan();
    if (!promote) return false;
    for (const std::string& owned : PrefManager::getUnlockedMan())
        if (owned == promote->manID) return false;
    return static_cast<int64_t>(Util::GetCurrentTime()) - PrefManager::getManPromoteBeginTime() <= timePromote;
}

}  // namespace douse
