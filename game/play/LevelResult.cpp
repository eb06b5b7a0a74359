/*
 * Saves a win and remembers what it changed until takeUnannounced collects it. All three functions
 * share one in-memory record covering a single level, so a store for another level replaces it.
 */
#include "game/play/LevelResult.h"

#include "game/core/CappedMath.h"
#include "game/core/PrefManager.h"

namespace douse {
namespace {

struct Unannounced {
    int section = -1;
    int level = -1;
    LevelResult::Changes changes;
};

Unannounced& unannounced() {
    static Unannounced u;
    return u;
}

}  // namespace

void LevelResult::store(int section, int level, int stars) {
    Unannounced& u = unannounced();
    // Storing the same level again keeps the flags already gathered, so a later, better result
    // adds to them.
    if (u.section != section || u.level != level) u = {section, level, {}};
    // With an unlock value of 5, winning level 5 stores 6 and counts a pass, while replaying level
    // 3 does neither.
    if (level >= PrefManager::getUnlockLevel(section)) {
        PrefManager::setUnlockLevel(section, level + 1);
        PrefManager::setLevelPassed(addCapped(PrefManager::getLevelPassed(), 1));
        u.changes.firstPass = true;
    }
    if (PrefManager::getStar(section, level) < stars) {
        PrefManager::setStar(section, level, stars);
        u.changes.betterStars = true;
    }
}

LevelResult::Changes LevelResult::takeUnannounced(int section, int level) {
    Unannounced& u = unannounced();
    if (u.section != section || u.level != level) return {};
    Changes changes = u.changes;
    // Emptied on collection, so a second call for this level returns no changes.
    u = {};
    return changes;
}

void LevelResult::reset() { unannounced() = {}; }

}  // namespace douse
