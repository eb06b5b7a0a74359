/*
 * Holds the skin catalogue in one shared object and answers from it which sprite a part shows,
 * which skin is worn and which one is on offer. A sprite request goes through styles to a folder,
 * then through a cache by path to the loader, and falls back to the default skin. The worn skin is
 * held both here and in the preferences, and changing it publishes MAN_CHANGE so that parts ask
 * again. The promoted skin is changed by swapping ids inside typeConfig and order, not by editing
 * types or prices.
 */
#include "game/skins/ManStyleManager.h"

#include <algorithm>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteCache.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"

namespace douse {
namespace {

// The static sits inside a function so that it is constructed by the first call, whatever order
// the globals of the program are initialised in.
std::unique_ptr<ManStyleManager>& holder() {
    static std::unique_ptr<ManStyleManager> manager;
    return manager;
}

}  // namespace

ManStyleManager& ManStyleManager::instance() {
    // The constructor is private, so std::make_unique could not reach it; reset with new can, from
    // inside a member.
    if (!holder()) holder().reset(new ManStyleManager());
    return *holder();
}

void ManStyleManager::resetInstance() { holder().reset(); }

ManStyleManager::ManStyleManager() {
    // Gives ids "0" to "39" their folders; id 7 becomes "Man/man7/".
    for (int id = 0; id < kSkinCount; ++id) styles[std::to_string(id)] = std::string(manPrefix) + std::to_string(id) + "/";
    using M = ManConfig;
    // Order matters within the level and video types: unlockNext stops at the first skin not
    // owned, so their values rise down the list (5, 35, 50, 100 for levels).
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
    // Holds the same forty ids as the catalogue, each once. A new skin needs an entry in both
    // lists and a kSkinCount that covers its id.
    order = {"0",  "16", "12", "38", "2",  "29", "32", "11", "15", "14", "36", "1",  "6",  "7",
             "4",  "33", "18", "8",  "20", "37", "13", "3",  "22", "24", "25", "26", "27", "28",
             "23", "10", "30", "31", "17", "34", "35", "19", "5",  "9",  "21", "39"};
    // The saved id is checked only after typeConfig is filled, because getManByID searches that
    // list.
    manID = PrefManager::getManStyle();
    if (!getManByID(manID)) {
        Log::warning("saved skin \"manStyle\" = \"" + manID + "\" is not a skin of the catalogue; wearing \"" +
                     kDefaultMan + "\"");
        manID = kDefaultMan;
        // Saving the default replaces the unknown id, so the preferences and manID agree again.
        PrefManager::setManStyle(manID);
    }
}

SpritePtr ManStyleManager::getSkinSprite(const std::string& key) { return getSkinSprite(key, manID); }

SpritePtr ManStyleManager::getSkinSprite(const std::string& key, const std::string& ID) {
    // Runs before the lookup, so that sprites kept from an earlier sprite cache are dropped and
    // not handed out.
    followSpriteCache();
    if (!SpriteCache::current()) return nullptr;  // nothing draws: no sprites to give
    auto folder = styles.find(ID);
    if (folder == styles.end()) {
        // The default skin has nothing to fall back to; without this return a missing default
        // folder would make the call below recurse without end.
        if (ID == kDefaultMan) return nullptr;
        Log::warning("no skin \"" + ID + "\": its parts show skin \"" + kDefaultMan + "\"");
        return getSkinSprite(key, kDefaultMan);
    }
    const std::string path = folder->second + key;
    auto cached = skinCache.find(path);
    // A null result is stored too, so a missing file is searched for and logged once per path
    // until the sprite cache changes.
    SpritePtr sprite = cached != skinCache.end() ? cached->second : (skinCache[path] = loadSkinSprite(path));
    // If "Man/man7/arm" is missing, the request is repeated as "Man/man0/arm". The test on ID ends
    // the fallback after that one step.
    if (!sprite && ID != kDefaultMan) return getSkinSprite(key, kDefaultMan);
    return sprite;
}

SpritePtr ManStyleManager::loadSkinSprite(const std::string& path) {
    const std::string resource = kArtFolder + path;
    // Checked first so that a skin without this part costs one clear line, not a loader error.
    if (!Resources::isSafePath(resource) || !Resources::find(resource, {".png"})) {
        Log::warning("skin sprite \"" + path + "\" is missing; the part shows skin \"" + kDefaultMan + "\"'s");
        return nullptr;
    }
    ++loadedSprites_;
    return SpriteCache::current()->load(resource);
}

void ManStyleManager::followSpriteCache() {
    const SpriteCache* current = SpriteCache::current();
    if (current == cacheOwner_) return;
    skinCache.clear();
    cacheOwner_ = current;
}

void ManStyleManager::changeManStyle(const std::string& id) {
    if (!getManByID(id)) {
        Log::warning("changeManStyle: \"" + id + "\" is not a skin of the catalogue; still wearing \"" + manID + "\"");
        return;
    }
    // The save and manID are both updated before the message goes out, because a ManSkin that
    // follows the worn skin reads manID in its handler.
    PrefManager::setManStyle(id);
    manID = id;
    MessageManager::instance().Publish(Event::MAN_CHANGE);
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

std::vector<ManConfig> ManStyleManager::getMansByType(int32_t type) const {
    std::vector<ManConfig> out;
    for (const ManConfig& m : typeConfig)
        if (m.unlockType == type) out.push_back(m);
    return out;
}

std::vector<std::string> ManStyleManager::getManOrder() const { return order; }

std::map<std::string, ManConfig> ManStyleManager::getManConfig() const {
    std::map<std::string, ManConfig> out;
    for (const ManConfig& m : typeConfig) out.emplace(m.manID, m);  // the first entry of an id wins
    return out;
}

// Swaps the ids alone and leaves type and value with their entries. With "12" promoted, asking for
// "5" turns the promoted entry into "5" at 4000 and the coin entry of "5" into "12" at 2000. The
// two ids then trade places in the gallery order.
void ManStyleManager::changePromoteMan(const std::string& id) {
    ManConfig* man = getManByID(id);
    ManConfig* promote = getPromoteMan();
    const std::string kept = promote ? promote->manID : std::string();
    if (!man) {
        Log::warning("promote_man_id \"" + id + "\" is not a skin of the catalogue; the promoted skin stays \"" + kept + "\"");
        return;
    }
    // Skin "0" is every player's: on offer it would end the promotion and hand out its own place free.
    if (id == kDefaultMan) {
        Log::warning("promote_man_id \"" + id + "\" is every player's skin; the promoted skin stays \"" + kept + "\"");
        return;
    }
    if (man->unlockType == ManConfig::TYPE_PROMOTE || !promote) return;
    // This must be a copy: promote->manID is overwritten below, while the search in order still
    // needs the old id.
    std::string promoteID = promote->manID;
    man->manID = promoteID;
    promote->manID = id;
    auto a = std::find(order.begin(), order.end(), id);
    auto b = std::find(order.begin(), order.end(), promoteID);
    // Both ids have to be found, since swapping with the end iterator would be undefined;
    // otherwise the gallery order stays as it is.
    if (a != order.end() && b != order.end()) std::iter_swap(a, b);
}

bool ManStyleManager::isOwned(const std::string& id) {
    if (id == kDefaultMan) return true;
    const std::vector<std::string> owned = PrefManager::getUnlockedMan();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool ManStyleManager::isHaveManPromote() {
    ManConfig* promote = instance().getPromoteMan();
    if (!promote || isOwned(promote->manID)) return false;
    // The limit itself counts as running: 259200 seconds after the start the promotion is still
    // on, and at 259201 it is over. The subtraction is done in 64 bits.
    return static_cast<int64_t>(Util::GetCurrentTime()) - PrefManager::getManPromoteBeginTime() <= timePromote;
}

}  // namespace douse
