/*
 * Keeps string settings in memory backed by a cache file, and refreshes them from a link or a
 * local file on a worker thread. fetchAsync stores the callback under a number and starts a
 * worker. The worker reads and parses without touching the shared state, then posts its result to
 * the main thread, where deliver stores it as the fetched set and saves the cache. activate later
 * moves that set into the active one, which getString reads. ClientState has no lock, so the
 * functions that use it must stay on the main thread.
 */
#include "engine/sdk/RemoteConfigClient.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/platform/AppInfo.h"
#include "engine/platform/BackgroundJobs.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/MainThreadDispatcher.h"

#ifndef DOUSE_REMOTE_CONFIG_URL
#define DOUSE_REMOTE_CONFIG_URL ""
#endif

namespace douse {
namespace {

using Values = std::map<std::string, std::string>;

struct ClientState {
    // Empty before the first load and after reset; either way the next loadCache reads the file.
    std::optional<std::filesystem::path> loadedFrom;  // the data directory the cache came from
    Values active;
    std::optional<Values> fetched;  // read and not yet activated
    std::string sourceUrl = DOUSE_REMOTE_CONFIG_URL;
    // Not restarted by reset, so a result queued before a reset cannot match the number of a later
    // fetch.
    uint64_t nextFetch = 1;
    std::map<uint64_t, RemoteConfigClient::FetchCallback> waiting;  // fetches whose result is due
    bool waitForFetches = false;
    BackgroundJobs workers;                                          // last: stopped first at exit
};

ClientState& state() {
    static ClientState s;
    return s;
}

// The string members of an object; other members are skipped with an error line naming where
// they came from.
Values stringMembers(const nlohmann::json& object, const std::string& source) {
    Values values;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            Log::error("remote config: " + source + ": value of '" + key + "' is not a string; skipped");
    }
    return values;
}

// Text that does not parse becomes a null document, so broken JSON and JSON of another type, such
// as [1], fail the same check. An empty object is a success with no values; activating it leaves
// no current values.
std::optional<Values> parseValues(const std::string& text, const std::string& source) {
    const std::optional<nlohmann::json> parsed = JsonText::parse(text);
    const nlohmann::json doc = parsed ? *parsed : nlohmann::json();
    if (!doc.is_object()) {
        Log::error("remote config fetch failed: " + source + " is not a JSON object");
        return std::nullopt;
    }
    return stringMembers(doc, source);
}

// Runs on the worker: nullopt and an error line when the source cannot be used.
std::optional<Values> fetchValues(const std::string& url, const std::filesystem::path& file, std::stop_token stop) {
    // The url alone picks the source: a link that fails does not fall back to the local file.
    if (url.empty()) {
        std::error_code ec;
        if (!Files::exists(file)) {
            // The local file is optional (no link set, nothing placed there): not an error.
            Log::info("remote config: no " + file.string() + "; the defaults and cached values stay");
            return std::nullopt;
        }
        // Checked before reading, so an oversized file is not loaded into memory. With an error
        // code, file_size does not throw but returns the largest uintmax_t, so a file whose size
        // cannot be read is refused here too. Exactly kMaxBytes (1048576) still passes.
        if (std::filesystem::file_size(file, ec) > RemoteConfigClient::kMaxBytes) {
            Log::error("remote config fetch failed: " + file.string() + " is larger than " +
                       std::to_string(RemoteConfigClient::kMaxBytes) + " bytes");
            return std::nullopt;
        }
        const auto text = Files::readAllText(file);
        if (!text) {
            Log::error("remote config fetch failed: cannot read " + file.string());
            return std::nullopt;
        }
        return parseValues(*text, file.string());
    }
    if (AppInfo::networkReachability() == NetworkReachability::NotReachable) {
        Log::error("remote config fetch failed: " + url + ": the network is not reachable");
        return std::nullopt;
    }
    HttpOptions options;
    options.maxBodyBytes = RemoteConfigClient::kMaxBytes;
    const HttpResponse response = HttpClient::get(url, options, stop);
    if (!response.ok) {
        Log::error("remote config fetch failed: " + url + ": " + response.error);
        return std::nullopt;
    }
    return parseValues(response.body, url);
}

nlohmann::json toJson(const Values& values) {
    // A default json value is null; starting from an object makes an empty set save as {}, which
    // loadCache accepts.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

// Call loadCache first, as activate and deliver do; otherwise the file is overwritten with sets
// that were not yet read from it.
void saveCache() {
    ClientState& s = state();
    nlohmann::json doc = {{"active", toJson(s.active)}};
    // Written only while a fetched set waits, so its absence on loading means there is nothing to
    // activate.
    if (s.fetched) doc["fetched"] = toJson(*s.fetched);
    Files::writeAtomically(RemoteConfigClient::cachePath(), doc.dump(1));
}

// The cache is read once per data directory, on first use; a bad one is reported and ignored.
void loadCache() {
    ClientState& s = state();
    const std::filesystem::path dir = AppInfo::dataDirectory();
    if (s.loadedFrom == dir) return;
    // Noted before reading, so a missing or bad file is not tried and reported again on each
    // getString.
    s.loadedFrom = dir;
    // After a change of data directory, values of the old one must not mix with the new one's.
    s.active.clear();
    s.fetched.reset();
    const std::filesystem::path path = RemoteConfigClient::cachePath();
    if (!Files::exists(path)) return;
    const auto text = Files::readAllText(path);
    const nlohmann::json doc = text ? JsonText::parse(*text).value_or(nlohmann::json()) : nlohmann::json();
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("remote config: " + path.string() + " is not a JSON object; starting without cached values");
        return;
    }
    // The members are checked separately: a bad "active" does not cost a good "fetched".
    for (const char* member : {"active", "fetched"}) {
        auto it = doc.find(member);
        if (it == doc.end()) continue;
        if (!it->is_object()) {
            Log::error("remote config: " + path.string() + ": '" + member + "' is not an object; ignored");
            continue;
        }
        Values values = stringMembers(*it, path.string());
        if (std::string(member) == "active") s.active = std::move(values);
        else s.fetched = std::move(values);
    }
}

// On the main thread, a frame after the worker ended.
void deliver(uint64_t fetch, std::optional<Values> values) {
    ClientState& s = state();
    auto it = s.waiting.find(fetch);
    if (it == s.waiting.end()) return;  // reset since it started
    // Taken out of the map before it is called, because the callback may itself call fetchAsync or
    // reset, which change the map.
    RemoteConfigClient::FetchCallback callback = std::move(it->second);
    s.waiting.erase(it);
    // Must come before the result is stored: a first load clears both sets and would wipe it.
    loadCache();
    const bool ok = values.has_value();
    // A failed fetch leaves an earlier fetched set in place, still ready to activate.
    if (ok) {
        s.fetched = std::move(*values);
        saveCache();
    }
    // Called last, so a callback that calls activate finds the new set.
    if (callback) callback(ok);
}

}  // namespace

std::filesystem::path RemoteConfigClient::filePath() { return AppInfo::dataDirectory() / kFileName; }
std::filesystem::path RemoteConfigClient::cachePath() { return AppInfo::dataDirectory() / kCacheFileName; }

bool RemoteConfigClient::activate() {
    // Lets a set fetched in an earlier run, but not activated then, become current without a new
    // fetch.
    loadCache();
    ClientState& s = state();
    if (!s.fetched) return false;
    s.active = std::move(*s.fetched);
    // A moved-from optional still holds a value; without this the next activate would return true
    // again and install the moved-from map.
    s.fetched.reset();
    saveCache();
    return true;
}

void RemoteConfigClient::fetchAsync(FetchCallback callback) {
    const MainThreadDispatcher::Poster poster = MainThreadDispatcher::current();
    if (!poster.connected()) {
        Log::error("remote config fetch failed: no main-thread dispatcher to deliver the result");
        // Here the callback runs inside fetchAsync itself, so a caller must be ready for it before
        // the call returns.
        if (callback) callback(false);
        return;
    }
    ClientState& s = state();
    const uint64_t fetch = s.nextFetch++;
    s.waiting[fetch] = std::move(callback);
    // The worker owns copies of plain values only; the callback stays here on the main thread.
    s.workers.start([fetch, poster, url = s.sourceUrl, file = filePath()](std::stop_token stop) {
        std::optional<Values> values = fetchValues(url, file, stop);
        if (!poster.post([fetch, values = std::move(values)]() mutable { deliver(fetch, std::move(values)); }))
            Log::error("remote config fetch dropped: the main-thread dispatcher is gone");
    });
    // When this returns the result is posted, not delivered: the callback still waits for the
    // dispatcher's next drain.
    if (s.waitForFetches) s.workers.waitAll();
}

void RemoteConfigClient::setWaitsForFetches(bool wait) { state().waitForFetches = wait; }

std::string RemoteConfigClient::getString(const std::string& key) {
    loadCache();
    const auto& active = state().active;
    auto it = active.find(key);
    // A missing key and a key stored with an empty value look the same to the caller.
    return it == active.end() ? std::string() : it->second;
}

bool RemoteConfigClient::setSourceUrl(const std::string& url) {
    std::string problem;
    if (!url.empty() && !HttpClient::isSupportedUrl(url, &problem)) {
        Log::warning("remote config: source \"" + url + "\" refused: " + problem);
        return false;
    }
    // A running fetch keeps the url it was started with; the new one applies from the next
    // fetchAsync.
    state().sourceUrl = url;
    return true;
}

std::string RemoteConfigClient::sourceUrl() { return state().sourceUrl; }

void RemoteConfigClient::waitForWorkers() { state().workers.waitAll(); }

void RemoteConfigClient::reset() {
    ClientState& s = state();
    // A worker may have posted its result already. Clearing the waiting map below makes deliver
    // drop such a result, and its callback is never called. The waitForFetches setting survives a
    // reset.
    s.workers.stopAll();
    s.waiting.clear();
    s.loadedFrom.reset();
    s.active.clear();
    s.fetched.reset();
    s.sourceUrl = DOUSE_REMOTE_CONFIG_URL;
}

}  // namespace douse
