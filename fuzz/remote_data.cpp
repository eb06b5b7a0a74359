// data/remote.data: the cached remote configuration, and the rules that read it.
#include "engine/platform/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    RemoteConfig config = RemoteConfig::fromJson(fuzz::asText(data, size), "remote.data");
    (void)config.getInterstitialLevelInterval();
    config.onUserEnter();
    (void)config.getInterstitialLevelInterval();
    PreferenceStore::instance().deleteAll();
    return 0;
}
