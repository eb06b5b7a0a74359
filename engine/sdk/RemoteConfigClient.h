#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace douse {

// Our remote-configuration client. The "service" is <data dir>/remote_config.json, a JSON
// object of string values ({"recommend_app_switch": "on", ...}). Values move in two steps:
// fetchAsync reads the file on a worker thread and keeps the result as the fetched set; activate
// makes the fetched set current. getString reads the current set only.
//
// Main thread only, except that the worker hands its result over through MainThreadDispatcher,
// so a fetch completes in a later frame; without a dispatcher it fails at once.
class RemoteConfigClient {
public:
    using FetchCallback = std::function<void(bool success)>;

    // True only when fetched values that were not yet current have now become current.
    static bool activate();
    // Reads the file off the main thread; then, on the main thread, keeps what it read as the
    // fetched set and calls back with true. A missing or bad file: an error line, nothing kept,
    // callback with false. Members whose value is not a string are skipped with an error line.
    static void fetchAsync(FetchCallback callback = {});
    // The current value of key; "" when it has none.
    static std::string getString(const std::string& key);

    static std::filesystem::path filePath();
    static constexpr const char* kFileName = "remote_config.json";

    // Waits for the workers of earlier fetches to finish (their results may still be queued on
    // the dispatcher), then forgets every value (tests).
    static void waitForWorkers();
    static void reset();
};

}  // namespace douse
