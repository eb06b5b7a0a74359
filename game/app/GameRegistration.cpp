/*
 * Fills the component registry by calling one registration function per subsystem, core first. A
 * new component type belongs in its subsystem's own function; a new subsystem needs its header and
 * its call here, or scene files could not name its types.
 */
#include "game/app/GameRegistration.h"

#include "game/core/CoreComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/hints/HintComponents.h"
#include "game/play/PlayComponents.h"
#include "game/play/mechanisms/MechanismComponents.h"
#include "game/play/props/PropComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/skins/SkinsComponents.h"
#include "game/ui/DialogComponents.h"
#include "game/ui/results/ResultsComponents.h"
#include "game/ui/rewards/RewardsComponents.h"

namespace douse {

void registerGameComponents() {
    // One line per subsystem: each registers its own types.
    registerCoreComponents();
    registerServicesComponents();
    registerDialogComponents();
    registerFlowComponents();
    registerPlayComponents();
    registerHintComponents();
    registerMechanismComponents();
    registerPropComponents();
    registerResultsComponents();
    registerRewardsComponents();
    registerSkinsComponents();
}

}  // namespace douse
