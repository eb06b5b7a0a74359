// The driver's script (--script), the levels' solution scripts and recorded runs (--replay):
// one JSON event a line.
// The clock events are applied, as the driver applies them, to the game's clock.
#include "engine/platform/EpochClock.h"
#include "fuzz/FuzzSupport.h"
#include "game/app/DriverScript.h"
#include "game/app/Recording.h"
#include "game/core/Util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    std::string error;
    const std::string text(fuzz::asText(data, size));
    // A recorded run (a bug report) is a driver script with a header.
    (void)Recording::parse(text, "run.txt", error);
    auto script = DriverScript::parse(text, "fuzz.txt", error);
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
