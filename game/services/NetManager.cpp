#include "game/services/NetManager.h"

#include <atomic>
#include <memory>
#include <thread>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/HttpClient.h"

namespace douse {
namespace {

// Shared by the routine and the worker thread; whichever ends last frees it, so a routine
// stopped with its object (or a worker still waiting on a slow server) is harmless.
struct Download {
    std::atomic<bool> done{false};
    HttpResponse response;
};

}  // namespace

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
    auto job = std::make_shared<Download>();
    if (AppInfo::networkReachability() == NetworkReachability::NotReachable) {
        // Offline: fail as a real download would, in a later frame rather than inside loadUrl.
        job->response.error = "the network is not reachable";
        co_await nextFrame();
    } else {
        std::thread([job, url] {
            job->response = HttpClient::get(url);
            job->done = true;
        }).detach();
        // The frame holds job; the predicate borrows it (g++ 12 may destroy a temporary awaited
        // lambda twice, so it must not own anything).
        const Download* borrowed = job.get();
        co_await until([borrowed] { return borrowed->done.load(); });
    }
    if (!job->response.ok) {
        Log::error("download of " + url + " failed: " + job->response.error);
        finish(std::nullopt);
        co_return;
    }
    finish(std::move(job->response.body));
}

}  // namespace douse
