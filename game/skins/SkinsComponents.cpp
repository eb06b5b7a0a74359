/*
 * Teaches the component registry the skin components by name and how their fields are filled. An
 * entry pairs a name with a type and, where there are fields to read, a function that hands field
 * names and their targets to a FieldReader. Components with common fields call a shared reader
 * first and then read their own. The strings are the names the data is matched by, so they must
 * stay as they are when a member is renamed.
 */
#include "game/skins/SkinsComponents.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/CharactorItemCoin.h"
#include "game/skins/CharactorItemPrize.h"
#include "game/skins/CharactorItemProgress.h"
#include "game/skins/CharactorItemPromoteTop.h"
#include "game/skins/DialogCharactor.h"
#include "game/skins/DialogLimitedSkin.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManReDeal.h"
#include "game/skins/ManSkin.h"
#include "game/skins/ManSortLayer.h"
#include "game/skins/ManUnlockTipManager.h"
#include "game/skins/RealTimeParticle.h"
#include "game/ui/DialogComponents.h"
#include "game/ui/SpriteField.h"

namespace douse {
namespace {

// Takes the base type, so one function serves the coin, daily and lottery tiles directly and the
// level and video tiles through readProgressTileFields.
void readTileFields(CharactorItemBase& t, FieldReader& f) {
    f.read("manImg", t.manImg);
    f.read("lockedObj", t.lockedObj);
    f.read("unlockedObj", t.unlockedObj);
    f.read("inUseObj", t.inUseObj);
    readSpriteField(f, "normal", t.normal);
    readSpriteField(f, "unlocked", t.unlocked);
    readSpriteField(f, "inUse", t.inUse);
}

// Adds the progress text and image to the shared tile fields; the level and video tiles both show
// a count on its way to a goal.
void readProgressTileFields(CharactorItemProgress& t, FieldReader& f) {
    readTileFields(t, f);
    f.read("progressTxt", t.progressTxt);
    f.read("progressImg", t.progressImg);
}

void registerGallery() {
    ComponentRegistry::add<DialogCharactor>("DialogCharactor", [](DialogCharactor& d, FieldReader& f) {
        // The registry gets a single function for this type, so the fields shared by dialogs have
        // to be read from inside it.
        readDialogFields(d, f);
        f.read("itemPrefabs", d.itemPrefabs);  // template paths by unlock type
        f.read("parent", d.parent);
        f.read("promoteObj", d.promoteObj);
        f.read("promoteMan", d.promoteMan);
        f.read("topCanvas", d.topCanvas);
        f.read("coinBtn", d.coinBtn);
    });
    ComponentRegistry::add<CharactorItemCoin>("CharactorItemCoin", [](CharactorItemCoin& t, FieldReader& f) {
        readTileFields(t, f);
        f.read("priceTxt", t.priceTxt);
    });
    // Daily and lottery tiles read no fields beyond the shared ones, so the reader is passed as it
    // is, without a lambda.
    ComponentRegistry::add<CharactorItemDaily>("CharactorItemDaily", readTileFields);
    ComponentRegistry::add<CharactorItemLottery>("CharactorItemLottery", readTileFields);
    ComponentRegistry::add<CharactorItemLevel>("CharactorItemLevel", readProgressTileFields);
    ComponentRegistry::add<CharactorItemVideo>("CharactorItemVideo", readProgressTileFields);
    // Reads none of the tile fields: it has its own picture, price and time texts.
    ComponentRegistry::add<CharactorItemPromoteTop>("CharactorItemPromoteTop", [](CharactorItemPromoteTop& b, FieldReader& f) {
        f.read("shortCut", b.shortCut);
        f.read("price", b.price);
        f.read("timeLeft", b.timeLeft);
    });
}

}  // namespace

// Has to run before the first lookup of any of these names.
void registerSkinsComponents() {
    registerGallery();
    // A part that already has a ManSkin from the data keeps the key read here, because dressPart
    // derives a key only when it adds the component itself. Left empty, the key makes apply() do
    // nothing.
    ComponentRegistry::add<ManSkin>("ManSkin", [](ManSkin& s, FieldReader& f) {
        f.read("key", s.key);
        f.read("pinnedManID", s.pinnedManID);
    });
    // baseOrder is used in awake, so it has to be filled before awake runs; otherwise the raise is
    // the default 0.
    ComponentRegistry::add<ManReDeal>("ManReDeal", [](ManReDeal& r, FieldReader& f) { f.read("baseOrder", r.baseOrder); });
    // Both fields are used in start, which leaves the sorting orders untouched if baseLayer stays
    // 0.
    ComponentRegistry::add<ManSortLayer>("ManSortLayer", [](ManSortLayer& l, FieldReader& f) {
        f.read("baseLayer", l.baseLayer);
        f.read("ps", l.ps);
    });
    // This component and the next have no reader: they set up their state in awake.
    ComponentRegistry::add<RealTimeParticle>("RealTimeParticle");
    ComponentRegistry::add<ManUnlockTipManager>("ManUnlockTipManager");
    // The level and video fields come in matching pairs, one set for each way of unlocking.
    // unlockFrom and nextMan are not read here, because showManUnlockTip sets them on the dialog
    // it opens.
    ComponentRegistry::add<DialogManUnlock>("DialogManUnlock", [](DialogManUnlock& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("man", d.man);
        f.read("useNowBtn", d.useNowBtn);
        f.read("latterBtn", d.latterBtn);
        f.read("levelDesc", d.levelDesc);
        f.read("videoDesc", d.videoDesc);
        f.read("levelDescTxt", d.levelDescTxt);
        f.read("videoDescTxt", d.videoDescTxt);
        f.read("levelProgressImg", d.levelProgressImg);
        f.read("videoProgressImg", d.videoProgressImg);
        f.read("levelProgressTxt", d.levelProgressTxt);
        f.read("videoProgressTxt", d.videoProgressTxt);
        f.read("levelManShortCut", d.levelManShortCut);
        f.read("videoManShortCut", d.videoManShortCut);
    });
    ComponentRegistry::add<DialogLimitedSkin>("DialogLimitedSkin", [](DialogLimitedSkin& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("man", d.man);
        // The string is spelled like the member; correcting one spelling alone would be harmless
        // only for the member, as the data is matched by the string.
        f.read("partical", d.partical);
        f.read("timeLeft", d.timeLeft);
        f.read("videoBtn", d.videoBtn);
    });
}

}  // namespace douse
