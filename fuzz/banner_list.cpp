// banner_remote.data and its packaged fallback: "width|height" lines.
#include "fuzz/FuzzSupport.h"
#include "game/services/BannerConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    douse::fuzz::silenceLog();
    auto sizes = douse::BannerConfig::parse(douse::fuzz::asText(data, size), "banner_remote.data");
    for (const auto& s : sizes)
        if (s.width < 0 && s.height < 0) return 0;  // touch every entry
    return 0;
}
