#include "game/services/AdsManager.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PrefManager.h"
#include "game/services/BannerConfig.h"
#include "game/services/RemoteConfig.h"

namespace douse {

AdsManager* AdsManager::instance_ = nullptr;

AdsManager* AdsManager::Instance() {
    if (instance_ && !instance_->isDestroying()) return instance_;
    if (!SceneManager::hasInstance()) {
        Log::error("AdsManager needs a running engine (no scene manager)");
        return nullptr;
    }
    GameObject* object = GameObject::createIn(SceneManager::instance().persistentScene(), kObjectName);
    return object->addComponent<AdsManager>();
}

AdsManager* AdsManager::existingInstance() { return instance_ && !instance_->isDestroying() ? instance_ : nullptr; }

void AdsManager::awake() { instance_ = this; }

void AdsManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool AdsManager::bannerRulesAllow() {
    const std::string platform = AppInfo::platform();
    if (platform != "Android" && platform != "IPhonePlayer") return false;
    if (!BannerConfig::Instance().isBannerEnabled) return false;
    return PrefManager::getLevelPassed() >= RemoteConfig::Instance().banner_level_show;
}

// The adapter that would show or hide the banner comes with the ads work; until then the
// rules are applied and there is no banner to act on.
void AdsManager::showBanner() { (void)bannerRulesAllow(); }

void AdsManager::setBannerVisibility(bool) { (void)bannerRulesAllow(); }

}  // namespace douse
