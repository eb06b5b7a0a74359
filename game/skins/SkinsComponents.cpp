#include "game/skins/SkinsComponents.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/DialogLimitedSkin.h"
#include "game/skins/DialogManUnlock.h"
#include "game/skins/ManReDeal.h"
#include "game/skins/ManSkin.h"
#include "game/skins/ManSortLayer.h"
#include "game/skins/ManUnlockTipManager.h"
#include "game/skins/RealTimeParticle.h"
#include "game/ui/DialogComponents.h"

namespace douse {

void registerSkinsComponents() {
    ComponentRegistry::add<ManSkin>("ManSkin", [](ManSkin& s, FieldReader& f) {
        f.read("key", s.key);
        f.read("pinnedManID", s.pinnedManID);
    });
    ComponentRegistry::add<ManReDeal>("ManReDeal", [](ManReDeal& r, FieldReader& f) { f.read("baseOrder", r.baseOrder); });
    ComponentRegistry::add<ManSortLayer>("ManSortLayer", [](ManSortLayer& l, FieldReader& f) {
        f.read("baseLayer", l.baseLayer);
        f.read("ps", l.ps);
    });
    ComponentRegistry::add<RealTimeParticle>("RealTimeParticle");
    ComponentRegistry::add<ManUnlockTipManager>("ManUnlockTipManager");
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
        f.read("partical", d.partical);
        f.read("timeLeft", d.timeLeft);
        f.read("videoBtn", d.videoBtn);
    });
}

}  // namespace douse
