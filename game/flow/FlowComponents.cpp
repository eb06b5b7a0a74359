/*
 * Tells the component registry how to build the flow components by name and fill them from scene
 * data. Each entry pairs a type name with a reader that copies named fields into the new
 * component's members. Readers of controllers first go through one shared helper for the base
 * class's fields, then read their own. State that a component works out while running is left out
 * of its reader and keeps the member's default until code sets it.
 */
#include "game/flow/FlowComponents.h"

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseController.h"
#include "game/flow/DontDestroy.h"
#include "game/flow/HomeController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelItem.h"
#include "game/flow/LoadingController.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/flow/SectionController.h"
#include "game/flow/SectionItem.h"
#include "game/flow/Splash.h"
#include "game/ui/ButtonGoToScene.h"
#include "game/ui/DialogComponents.h"

namespace douse {
namespace {

// Every controller reader here calls this, because a reader sees only the fields it asks for. A
// new controller whose reader omits the call would keep the default template name and enableSound
// = true, whatever its scene says.
void readBase(BaseController& c, FieldReader& f) {
    f.read("DontDestroy", c.DontDestroy);
    f.read("enableSound", c.enableSound);
}

}  // namespace

void registerFlowComponents() {
    ComponentRegistry::add<DontDestroy>("DontDestroy");
    ComponentRegistry::add<Splash>("Splash");
    ComponentRegistry::add<SceneAnimCoverManager>("SceneAnimCoverManager", [](SceneAnimCoverManager& m, FieldReader& f) {
        f.read("coverAnim", m.coverAnim);
    });
    // Only the base fields are read: isNewUser, isTimeout and eventFinishCount are run-time state
    // and start from their defaults.
    ComponentRegistry::add<LoadingController>("LoadingController", [](LoadingController& c, FieldReader& f) { readBase(c, f); });
    ComponentRegistry::add<HomeController>("HomeController", [](HomeController& c, FieldReader& f) {
        readBase(c, f);
        f.read("promoteMan", c.promoteMan);
        f.read("playButton", c.playButton);
        f.read("levelButton", c.levelButton);
        f.read("coinButton", c.coinButton);
    });
    ComponentRegistry::add<SectionController>("SectionController", [](SectionController& c, FieldReader& f) {
        readBase(c, f);
        f.read("stars", c.stars);
        f.read("sectionItemPrefab", c.sectionItemPrefab);
        f.read("sectionItemSoonPrefab", c.sectionItemSoonPrefab);
        f.read("scrollView", c.scrollView);
    });
    ComponentRegistry::add<SectionItem>("SectionItem", [](SectionItem& i, FieldReader& f) {
        f.read("title", i.title);
        f.read("levelIndex", i.levelIndex);
        f.read("progress", i.progress);
        f.read("sectionImg", i.sectionImg);
        f.read("cleared", i.cleared);
        f.read("lockObj", i.lockObj);
        f.read("unlockTip", i.unlockTip);
    });
    ComponentRegistry::add<LevelController>("LevelController", [](LevelController& c, FieldReader& f) {
        readBase(c, f);
        f.read("levelItemPrefab", c.levelItemPrefab);
        f.read("scrollView", c.scrollView);
        f.read("stars", c.stars);
        f.read("progressTxt", c.progressTxt);
        f.read("progressImg", c.progressImg);
        f.read("title", c.title);
        f.read("levelProgressTxt", c.levelProgressTxt);
    });
    // levelIndex is not read here, because LevelController::build assigns it to each entry it
    // creates.
    ComponentRegistry::add<LevelItem>("LevelItem", [](LevelItem& i, FieldReader& f) {
        f.read("txt", i.txt);
        f.read("lockObj", i.lockObj);
        f.read("starOff", i.starOff);
        f.read("starOn", i.starOn);
        f.read("shortCut", i.shortCut);
        f.read("starItems", i.starItems);
    });

    // Stand-ins of later subsystems used by these scenes; their own registration replaces
    // these entries when they land (a later add of the same name wins).
    ComponentRegistry::add<ButtonGoToScene>("ButtonGoToScene", [](ButtonGoToScene& b, FieldReader& f) {
        f.read("scene", b.scene);
        f.read("acceptKeyBack", b.acceptKeyBack);
    });
}

}  // namespace douse
