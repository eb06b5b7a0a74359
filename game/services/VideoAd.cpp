/*
 * Runs the promotion panel from remote values in two strands. At creation the tap is wired and a
 * fetch is requested; at start a routine hides the panel, waits for activation, checks the switch
 * and hands the video address to the player. The routine never shows the panel itself: the
 * player's prepared callback does that, and its error callback hides it again. A tap reads the
 * store link afresh, reports the click and then opens the browser.
 */
#include "game/services/VideoAd.h"

#include <exception>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/RemoteConfigKeys.h"

namespace douse {
namespace {

std::string remoteValue(const char* key) { return RemoteConfigClient::getString(key); }

}  // namespace

void VideoAd::awake() {
    if (Button* button = gameObject()->getComponent<Button>())
        button->onClick.addListener([self = refAs<VideoAd>()] {
            // The listener holds a checked reference, so a click arriving after the component is
            // gone does nothing.
            if (self) self->OnClick();
        });
    else
        Log::warning("VideoAd on " + gameObject()->path() + " has no Button: taps will not open the store");
    init();
}

void VideoAd::init() {
    Log::info("请求远程配置");
    // A successful activation means fetched values are in use, so no new fetch is started.
    if (RemoteConfigClient::activate()) return;
    RemoteConfigClient::fetchAsync();
}

void VideoAd::start() { Routines::start(this, showWhenActivated()); }

Routine VideoAd::showWhenActivated() {
    if (panel) panel->setActive(false);
    if (!RemoteConfigClient::activate()) {
        // This wait has no time limit: without an activation the routine stays here and the panel
        // stays hidden.
        auto activated = until([] { return RemoteConfigClient::activate(); });
        co_await activated;
    }
    if (remoteValue(RemoteConfigKeys::recommend_app_switch) != "on") co_return;
    if (!player) {
        Log::warning("VideoAd on " + gameObject()->path() + " has no player: the promotion panel stays hidden");
        co_return;
    }
    // Shown with its first picture, not before: a video that cannot play leaves no empty panel.
    player->onPrepared = [self = refAs<VideoAd>()] {
        if (self && self->panel) self->panel->setActive(true);
    };
    // Both callbacks are set before play, so an early result is not missed.
    player->onError = [self = refAs<VideoAd>()](const std::string& why) {
        if (self) self->onVideoFailed(why);
    };
    const std::string videoUrl = remoteValue(RemoteConfigKeys::recommend_video_url);
    if (player->url != videoUrl) player->url = videoUrl;
    player->play();
    if (labelAppName) labelAppName->text = remoteValue(RemoteConfigKeys::recommend_app_name);
}

void VideoAd::onVideoFailed(const std::string& why) {
    if (panel) panel->setActive(false);
    Log::warning("VideoAd on " + gameObject()->path() + ": the promotion panel stays hidden: " + Log::printable(why));
}

void VideoAd::OnClick() {
    const std::string link = remoteValue(RemoteConfigKeys::recommend_store_url);
    // Only a web link is opened: it goes to the browser as one argument, never to a shell.
    std::string problem = "it is empty";
    // An empty link stops the test before the check runs, so the preset reason is the one logged.
    if (link.empty() || !HttpClient::isSupportedUrl(link, &problem)) {
        Log::warning("VideoAd: store link \"" + Log::printable(link) + "\" not opened: " + problem);
        return;
    }
    // A failure in analytics is logged and swallowed here, so it cannot keep the store from
    // opening.
    try {
        Analytics::logEvent(kClickEvent, {{adTag, remoteValue(RemoteConfigKeys::recommend_app_name)}});
    } catch (const std::exception& e) {
        Log::error(std::string("ad_click event failed: ") + e.what());
    } catch (...) {
        Log::error("ad_click event failed");
    }
    AppInfo::openURL(link);
}

}  // namespace douse
