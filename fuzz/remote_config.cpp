// remote_config.json (the source of the remote-configuration client) and
// remote_config.cache.json (what the last run fetched): the input is the source, optionally
// followed by a line "--cache--" and the cache's text. The cache is read, the source fetched
// through a worker and the main-thread dispatcher, activated, and the values the promotion
// reads are looked up, a resource link resolved as the video player resolves it.
#include <stop_token>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/render/VideoStream.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/RemoteConfigKeys.h"

namespace {

using namespace douse;

struct Harness {
    std::filesystem::path data = fuzz::scratchDirectory() / "data";
    Runtime runtime;
    MainThreadDispatcher dispatcher;

    Harness() {
        Files::createDirectories(data);
        AppInfo::setDataDirectory(data);
        RemoteConfigClient::setWaitsForFetches(true);
        runtime.addSystem(&dispatcher);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    static Harness harness;
    fuzz::clearDirectory(harness.data);
    auto [source, cache] = fuzz::splitAt(fuzz::asText(data, size), "\n--cache--\n");
    Files::writeAllText(RemoteConfigClient::filePath(), source);
    if (!cache.empty()) Files::writeAllText(RemoteConfigClient::cachePath(), cache);
    RemoteConfigClient::reset();
    RemoteConfigClient::setWaitsForFetches(true);

    (void)RemoteConfigClient::getString(RemoteConfigKeys::recommend_app_switch);  // reads the cache
    RemoteConfigClient::fetchAsync();
    harness.runtime.frame(1.0 / 60);  // delivers the fetch
    (void)RemoteConfigClient::activate();
    std::string problem;
    (void)HttpClient::isSupportedUrl(RemoteConfigClient::getString(RemoteConfigKeys::recommend_store_url), &problem);
    (void)RemoteConfigClient::getString(RemoteConfigKeys::recommend_app_name);
    // A link to a clip in our resources is read from there; a web link would be downloaded.
    const std::string video = RemoteConfigClient::getString(RemoteConfigKeys::recommend_video_url);
    if (!HttpClient::isSupportedUrl(video, &problem)) {
        std::string error;
        (void)VideoStream::readClip(video, fuzz::builtContent().string(), std::stop_token(), error);
    }
    RemoteConfigClient::reset();
    return 0;
}
