#include "game/services/NetManager.h"

#include <memory>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/MainThreadDispatcher.h"

namespace douse {

NetManager* NetManager::instance_ = nullptr;

NetManager* NetManager::Instance() {
    if (instance_ && !instance_->isDestroying()) return instance_;
    if (!SceneManager::hasInstance()) {
        Log::error("NetManager needs a running engine (no scene manager)");
        return nullptr;
    }
    GameObject* object = GameObject::createIn(SceneManager::instance().persistentScene(), kObjectName);
    return object->addComponent<NetManager>();
}

void NetManager::awake() { instance_ = this; }

void NetManager::onDestroy() {
    downloads_.stopAll();
    if (instance_ == this) instance_ = nullptr;
}

void NetManager::loadUrl(const std::string& url, Finish finish) {
    if (!finish) {
        Log::error("NetManager.loadUrl(" + url + "): finish must not be null; nothing downloaded");
        return;
    }
    NetManager* manager = Instance();
    if (!manager) {
        finish(std::nullopt);
        return;
    }
    Routines::start(manager, manager->download(url, std::move(finish)));
}

Routine NetManager::download(std::string url, Finish finish) {
    // Main thread only: the worker reaches it through a posted action, and only while the
    // routine still holds it.
    auto result = std::make_shared<std::optional<HttpResponse>>();
    MainThreadDispatcher::Poster poster = MainThreadDispatcher::current();
    if (AppInfo::networkReachability() == NetworkReachability::NotReachable || !poster.connected()) {
        // Fail as a real download would, in a later frame rather than inside loadUrl.
        HttpResponse failed;
        failed.error = poster.connected() ? "the network is not reachable" : "no main-thread dispatcher";
        *result = std::move(failed);
        co_await nextFrame();
    } else {
        std::weak_ptr<std::optional<HttpResponse>> slot = result;
        downloads_.start([url, poster, slot](std::stop_token stop) {
            HttpResponse response = HttpClient::get(url, {}, stop);
            poster.post([slot, response = std::move(response)]() mutable {
                if (auto waiting = slot.lock()) *waiting = std::move(response);
            });
        });
        // The frame holds result; the predicate borrows it (g++ 12 may destroy a temporary
        // awaited lambda twice, so it must not own anything).
        const std::optional<HttpResponse>* borrowed = result.get();
        co_await until([borrowed] { return borrowed->has_value(); });
    }
    HttpResponse& response = **result;
    if (!response.ok) {
        Log::error("download of " + url + " failed: " + response.error);
        finish(std::nullopt);
        co_return;
    }
    finish(std::move(response.body));
}

}  // namespace douse
