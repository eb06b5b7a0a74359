#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace douse {

// Our remote-configuration client: string values by key, moved in two steps. fetchAsync reads
// the source on a worker thread and keeps the result as the fetched set; activate makes the
// fetched set current; getString reads the current set only.
//
// The source is a link (a setting: setSourceUrl, or the build's DOUSE_REMOTE_CONFIG_URL) or,
// by default, the local file <data dir>/remote_config.json. Either holds one JSON object of
// string values ({"recommend_app_switch": "on", ...}). The fetched and the current set are kept
// in <data dir>/remote_config.cache.json, so a run starts with what the last one had.
//
// Main thread only. The worker hands its result over through the main-thread dispatcher, so a
// fetch completes in a later frame; without a dispatcher it fails at once, and a dispatcher
// gone before the worker ends drops the result (the callback never comes).
class RemoteConfigClient {
public:
    using FetchCallback = std::function<void(bool success)>;

    // True only when fetched values that were not yet current have now become current.
    static bool activate();
    // Reads the source off the main thread; then, on the main thread, keeps what it read as the
    // fetched set and calls back with true. A missing or bad source: an error line, nothing
    // kept, callback with false. Members whose value is not a string are skipped with an error
    // line. A link is not tried while the network is unreachable.
    static void fetchAsync(FetchCallback callback = {});
    // The current value of key; "" when it has none.
    static std::string getString(const std::string& key);

    // "" for the local file; otherwise an http:// or https:// link. Anything else is refused
    // with a warning and the source stays as it was.
    static bool setSourceUrl(const std::string& url);
    static std::string sourceUrl();

    static std::filesystem::path filePath();
    static std::filesystem::path cachePath();
    static constexpr const char* kFileName = "remote_config.json";
    static constexpr const char* kCacheFileName = "remote_config.cache.json";
    // A source larger than this is refused.
    static constexpr size_t kMaxBytes = 1u << 20;

    // Headless runs: fetchAsync waits for its worker, so the result comes on the very next frame
    // whatever the machine's speed, and runs repeat frame for frame. Off by default.
    static void setWaitsForFetches(bool wait);

    // Waits for the workers of earlier fetches to finish (their results may still be queued on
    // the dispatcher).
    static void waitForWorkers();
    // Cancels running fetches and forgets every value in memory and the source setting (tests);
    // the cache file stays and is read again on next use.
    static void reset();
};

}  // namespace douse
