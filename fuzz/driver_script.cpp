// The driver's script (--script) and the levels' solution scripts: one JSON event a line.
// The clock events are applied, as the driver applies them, to the game's clock.
#include "engine/platform/EpochClock.h"
#include "fuzz/FuzzSupport.h"
#include "game/app/DriverScript.h"
#include "game/core/Util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    std::string error;
    auto script = DriverScript::parse(std::string(fuzz::asText(data, size)), "fuzz.txt", error);
    if (!script) return 0;
    EpochClock::setNow(1.7e9);
    for (const ScriptAction& action : script->actions) {
        if (action.kind == ScriptAction::Kind::Clock || action.kind == ScriptAction::Kind::Background)
            EpochClock::advance(action.seconds);
    }
    (void)Util::GetCurrentTime();
    (void)Util::GetCurrentTimeInDays();
    (void)Util::GetCurrentTimeInMills();
    return 0;
}
