#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/skins/ManConfig.h"

namespace douse {

class SpriteCache;

// The skin catalogue, the skin the man wears and the limited-time promoted skin. Made on first
// use and kept for the run; the worn skin is read from the save only then.
//
// Skin sprites live in one folder per skin, "Man/man<id>/", under the art folder: one sprite
// per part key of the man (the name of the sprite the part shows: "head", "torso", ...) and
// the thumbnail "shortcut". A sprite a skin lacks is shown as skin "0"'s, so a man is never
// drawn without a head.
class ManStyleManager {
public:
    static constexpr const char* MAN_SHORTCUT = "shortcut";
    static constexpr const char* manPrefix = "Man/man";
    static constexpr const char* kDefaultMan = "0";
    // Skin folders are resource paths below this folder.
    static constexpr const char* kArtFolder = "Art/";
    static constexpr int32_t timePromote = 259200;  // seconds the promotion runs (72 h)
    static constexpr int kSkinCount = 40;

    static ManStyleManager& instance();
    // A fresh catalogue at the next instance() (tests; the promoted swap lives only in memory).
    static void resetInstance();

    std::string manID;                         // the worn skin
    std::map<std::string, std::string> styles; // skin id -> its folder, "Man/man<id>/"
    std::vector<ManConfig> typeConfig;         // the catalogue, in its fixed order
    std::vector<std::string> order;            // gallery order

    // The sprite `key` of the worn skin, or of skin ID. Loaded once per path and kept for the
    // run; a missing one is remembered as missing (one warning) and skin "0"'s is given.
    SpritePtr getSkinSprite(const std::string& key);
    SpritePtr getSkinSprite(const std::string& key, const std::string& ID);
    // Wears a catalogue skin: stores it, then publishes MAN_CHANGE. Other ids are refused with
    // a warning.
    void changeManStyle(const std::string& manID);

    // First match in catalogue order, or null.
    ManConfig* getManByID(const std::string& id);
    ManConfig* getPromoteMan();
    // Copies, in catalogue order.
    std::vector<ManConfig> getMansByType(int32_t type) const;
    std::vector<std::string> getManOrder() const;
    std::map<std::string, ManConfig> getManConfig() const;

    // Makes skin id the promoted skin: it swaps ids (and gallery places) with the current one.
    // An id outside the catalogue, or "0", keeps the current promoted skin and logs the value.
    void changePromoteMan(const std::string& id);
    // The promotion is running (at most timePromote seconds since the first start) and its
    // skin is not owned yet.
    static bool isHaveManPromote();
    // Skin "0" is every player's; the others once unlocked.
    static bool isOwned(const std::string& id);

    // Skin sprite files read so far this run (each path at most once).
    int loadedSpriteCount() const { return loadedSprites_; }

private:
    ManStyleManager();
    SpritePtr loadSkinSprite(const std::string& path);
    // Sprites belong to the sprite cache (and renderer) they came from: a new one starts over.
    void followSpriteCache();

    std::map<std::string, SpritePtr> skinCache;  // resource path -> sprite, or none when missing
    const SpriteCache* cacheOwner_ = nullptr;
    int loadedSprites_ = 0;
};

}  // namespace douse
