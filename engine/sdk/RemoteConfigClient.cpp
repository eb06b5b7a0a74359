#include "engine/platform/JsonText.h"
#include "engine/sdk/RemoteConfigClient.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/sdk/MainThreadDispatcher.h"

namespace douse {
namespace {

using Values = std::map<std::string, std::string>;

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
};

struct ClientState {
    std::map<std::string, std::string> active;
    std::optional<Values> fetched;  // read and not yet activated
    std::mutex workersMutex;
    std::vector<Worker> workers;

    ~ClientState() { joinAll(); }
    void joinAll() {
        std::vector<Worker> all;
        {
            std::lock_guard lock(workersMutex);
            all.swap(workers);
        }
        for (auto& w : all) w.thread.join();
    }
    // Joins workers that have finished, so a long run does not collect dead threads.
    void joinFinished() {
        std::lock_guard lock(workersMutex);
        std::erase_if(workers, [](Worker& w) {
            if (!*w.finished) return false;
            w.thread.join();
            return true;
        });
    }
};

ClientState& state() {
    static ClientState s;
    return s;
}

// Runs on the worker: nullopt and an error line when the file cannot be used.
std::optional<Values> readValues(const std::filesystem::path& path) {
    if (!Files::exists(path)) {
        Log::error("remote config fetch failed: " + path.string() + " does not exist");
        return std::nullopt;
    }
    const auto text = Files::readAllText(path);
    if (!text) {
        Log::error("remote config fetch failed: cannot read " + path.string());
        return std::nullopt;
    }
    const std::optional<nlohmann::json> parsed = JsonText::parse(*text);
    const nlohmann::json doc = parsed ? *parsed : nlohmann::json();
    if (!doc.is_object()) {
        Log::error("remote config fetch failed: " + path.string() + " is not a JSON object");
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            Log::error("remote config: " + path.string() + ": value of '" + key + "' is not a string; skipped");
    }
    return values;
}

}  // namespace

std::filesystem::path RemoteConfigClient::filePath() { return AppInfo::dataDirectory() / kFileName; }

bool RemoteConfigClient::activate() {
    ClientState& s = state();
    if (!s.fetched) return false;
    s.active = std::move(*s.fetched);
    s.fetched.reset();
    return true;
}

void RemoteConfigClient::fetchAsync(FetchCallback callback) {
    if (!MainThreadDispatcher::instance()) {
        Log::error("remote config fetch failed: no main-thread dispatcher to deliver the result");
        if (callback) callback(false);
        return;
    }
    state().joinFinished();
    const std::filesystem::path path = filePath();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([path, finished, callback = std::move(callback)]() mutable {
        auto values = readValues(path);
        if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::instance()) {
            dispatcher->post([values = std::move(values), callback = std::move(callback)]() mutable {
                const bool ok = values.has_value();
                if (ok) state().fetched = std::move(*values);
                if (callback) callback(ok);
            });
        } else {
            Log::error("remote config fetch dropped: the main-thread dispatcher is gone");
        }
        *finished = true;
    });
    std::lock_guard lock(state().workersMutex);
    state().workers.push_back(Worker{std::move(thread), std::move(finished)});
}

std::string RemoteConfigClient::getString(const std::string& key) {
    const auto& active = state().active;
    auto it = active.find(key);
    return it == active.end() ? std::string() : it->second;
}

void RemoteConfigClient::waitForWorkers() { state().joinAll(); }

void RemoteConfigClient::reset() {
    waitForWorkers();
    state().active.clear();
    state().fetched.reset();
}

}  // namespace douse
