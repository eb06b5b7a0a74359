// The level tools' own inputs: a level's wrong plays (Hints/WrongPlays/<section>/<scene>) and
// the level report's exceptions file. The input goes to both readers.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/tools/LevelRules.h"
#include "game/tools/WrongPlays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    const std::string text(fuzz::asText(data, size));
    std::string error;
    if (auto plays = WrongPlayList::parse(text, "wrongPlays", error)) {
        for (const WrongPlay& play : plays->plays) {
            if (play.taps.empty()) continue;
            HintBeanList recording;
            recording.hints = play.taps;
            std::string again;
            if (!HintBeanList::parse(recording.toJson(), again)) __builtin_trap();
        }
    }
    if (auto exceptions = RuleExceptions::parse(text, "exceptions.txt", error))
        for (const std::string& scene : exceptions->order) (void)exceptions->excuses(scene, Rule{});
    return 0;
}
