#pragma once
#include <deque>
#include <string>

namespace douse {

// The queue of skin unlock tips due to be shown. Nothing fills it yet, so there is never a
// tip to show.
class ManUnlockTipManager {
public:
    static ManUnlockTipManager& instance();
    // Shows the next queued tip; false when the queue is empty.
    bool showManUnlockTip();

private:
    std::deque<std::string> queue_;
};

}  // namespace douse
