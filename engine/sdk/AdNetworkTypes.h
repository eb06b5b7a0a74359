#pragma once
#include <functional>
#include <string>

namespace douse {

enum class AdKind { Interstitial, Rewarded, Banner };

// Why a load failed.
struct AdError {
    enum Code { InvalidRequest = 1, NetworkError = 2, NoFill = 3 };
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type = "Reward";
    double amount = 1;
};

// What an ad reports. Every callback arrives on the network's own thread, never on the game's
// main thread; a listener that touches game state must hand the work over itself.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(AdError)> onFailedToLoad;
    std::function<void()> onOpening;           // a full-screen ad went up
    std::function<void(AdReward)> onRewarded;  // a rewarded video was watched to the end
    std::function<void()> onClosed;            // a full-screen ad went away, watched or not
};

}  // namespace douse
