#pragma once

namespace douse {

// Keys of the remote-configuration client read by the cross-promotion panel. No defaults are
// registered for them: a key without a fetched value reads as "".
struct RemoteConfigKeys {
    static constexpr const char* recommend_app_switch = "recommend_app_switch";  // panel shown only for "on"
    static constexpr const char* recommend_video_url = "recommend_video_url";
    static constexpr const char* recommend_store_url = "recommend_store_url";
    static constexpr const char* recommend_app_name = "recommend_app_name";
};

}  // namespace douse
