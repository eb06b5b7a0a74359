#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace douse {

// How our ad network behaves. Every duration is real time (seconds), so ads run on while the
// game's time scale is 0.
struct AdNetworkSettings {
    double fillRate = 1.0;                      // 0..1: share of loads that get an ad
    double loadLatencySeconds = 0.5;            // from load() to the loaded or failed callback
    uint64_t seed = 1;                          // fill decisions come from this seed only
    double interstitialCloseDelaySeconds = 3.0; // the close button of an interstitial appears then
    double rewardedDurationSeconds = 15.0;      // a rewarded video must run this long to reward
    double autoCloseSeconds = 0.0;              // > 0: full-screen ads close themselves (bots)
    bool rewardAfterClose = false;              // report the reward after the close (late SDKs)
    bool pausesApp = true;                      // a full-screen ad sends the game to the background
    // The main thread waits each frame until the callback thread has delivered what the frame
    // produced, so runs stay repeatable; off, callbacks arrive whenever the thread gets to them.
    bool waitForCallbacks = true;

    // One option by name, for a command line: "fill" (0..1), "latency", "seed", "close-delay",
    // "video-length", "auto-close", "reward-after-close" (0/1). False with a message on bad input.
    static bool apply(std::string_view name, std::string_view value, AdNetworkSettings& settings,
                      std::string& error);
};

}  // namespace douse
