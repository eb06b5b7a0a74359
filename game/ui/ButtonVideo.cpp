/*
 * Starts a rewarded video when one is ready and otherwise opens a dialog picked by network
 * reachability. The logic sits in a free function, so features without a ButtonVideo can share it.
 */
#include "game/ui/ButtonVideo.h"

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogController.h"

namespace douse {

void showRewardVideoOrTellWhy(const std::string& tag) {
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->isRewardVideoReady()) {
        ads->showRewardVideo(tag);
        return;
    }
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) {
        Log::error("no dialog controller to say why the video \"" + tag + "\" cannot play");
        return;
    }
    const bool online = AppInfo::networkReachability() != NetworkReachability::NotReachable;
    // OVER_CURRENT leaves the dialog that offered the video open beneath the explanation.
    dialogs->ShowDialog(online ? DialogType::videoLoading : DialogType::noInternet, DialogShow::OVER_CURRENT, "");
}

void ButtonVideo::OnClick() { showRewardVideoOrTellWhy(VideoFrom); }

}  // namespace douse
