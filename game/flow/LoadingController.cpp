#include "game/flow/LoadingController.h"

#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FileHelper.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/ManStyleManager.h"

namespace douse {

// The frame-rate target of 60 frames per second is the engine's own pace (the windowed loop
// paces to the display, headless runs step 1/60 s), so there is nothing to set here.
void LoadingController::awake() { BaseController::awake(); }

void LoadingController::start() {
    LevelManager::init();  // a broken catalogue stops the game here, before anything is saved
    PrefManager::setManPromoteBeginTime();
    checkClientUpdate();
    complete(true);
}

void LoadingController::checkClientUpdate() {
    std::string stored = PreferenceStore::instance().getString(kVersionKey, "");
    if (stored.empty()) {
        onNewInstall();
        saveClientVersion();
    } else if (stored != AppInfo::version()) {
        onClientUpdate();
        saveClientVersion();
    }
}

void LoadingController::saveClientVersion() { PreferenceStore::instance().setString(kVersionKey, AppInfo::version()); }

void LoadingController::onNewInstall() { isNewUser = true; }

void LoadingController::onClientUpdate() {
    FileHelper::DeleteRemoteConfigCacheFile();
    if (PreferenceStore::instance().getString(kVersionKey, "") == "1.0.0") adpatV1_0_0();
}

// 1.0.0 kept one unlock value over all sections ("unlockLevel": the highest unlocked global
// level, from 0) and stars per global level ("levelStar_<n>").
void LoadingController::adpatV1_0_0() {
    const int old = PrefManager::getIntInRange("unlockLevel", 0, 0, PrefManager::kMaxCount);
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const int before = LevelManager::getLevelCountBeforeSection(s);
        const int count = LevelManager::getSection(s).levelCount();
        for (int l = 0; l < count; ++l) {
            if (old < before + l) {
                MessageManager::instance().Publish(Event::STARS_UPDATE, s);
                return;
            }
            PrefManager::setStar(s, l, PrefManager::getIntInRange("levelStar_" + std::to_string(before + l), 0, 0, 3));
            PrefManager::setUnlockLevel(s, l);
        }
        PrefManager::setUnlockLevel(s, count);
        MessageManager::instance().Publish(Event::STARS_UPDATE, s);
    }
}

void LoadingController::complete(bool ignoreCheck) {
    if (!ignoreCheck) {
        ++eventFinishCount;
        if (eventFinishCount < 3) return;
    }
    RemoteConfig::Instance().onUserEnter();
    ManStyleManager::instance().changePromoteMan(RemoteConfig::Instance().promote_man_id);
    AdsManager::Instance()->showBanner();
    if (isNewUser) {
        LevelManager::playGame();
    } else if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get()) {
        loader->loadScene("Home");
    } else {
        Log::error("no scene loader to load \"Home\"");
    }
}

void LoadingController::timeout() {
    Log::error(kTimeoutMessage);
    isTimeout = true;
    complete(true);
}

}  // namespace douse
