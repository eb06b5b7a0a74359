/*
 * Builds an event name from two indices, so section 0, level 3 gives "level_0_3", and sends it
 * with the status on the two mobile platforms.
 */
#include "game/services/LevelStatusEvent.h"

#include <exception>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/sdk/Analytics.h"

namespace douse {

std::string LevelStatusEvent::eventName(int sectionIndex, int levelIndex) {
    return "level_" + std::to_string(sectionIndex) + "_" + std::to_string(levelIndex);
}

bool LevelStatusEvent::log(int sectionIndex, int levelIndex, std::string_view status) {
    const std::string platform = AppInfo::platform();
    if (platform != "Android" && platform != "IPhonePlayer") return false;
    try {
        Analytics::logEvent(eventName(sectionIndex, levelIndex), {{"status", std::string(status)}});
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("level status event failed: ") + e.what());
    } catch (...) {
        // Reached for thrown values that do not derive from std::exception, so no exception from
        // the send reaches the caller.
        Log::error("level status event failed");
    }
    return false;
}

}  // namespace douse
