#pragma once
#include <string>
#include <string_view>

namespace douse {

// The level status analytics event: "level_<section>_<level>" (both counted from 0) with one
// parameter "status" ("play", "success", "fail", "hint", "skip" or "reset").
class LevelStatusEvent {
public:
    static std::string eventName(int sectionIndex, int levelIndex);
    // Logs the event on Android and iOS only; elsewhere nothing is logged. An error of the
    // analytics client goes to the error log and the caller goes on. True when it was logged.
    static bool log(int sectionIndex, int levelIndex, std::string_view status);
};

}  // namespace douse
