// A log read back by --hint-from-log: the hint recorder's lines among any others, turned into
// recordings. What a take writes must read back as a recording.
#include "fuzz/FuzzSupport.h"
#include "game/hints/HintLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    const hintlog::Reading reading = hintlog::read(fuzz::asText(data, size));
    for (const hintlog::Take& take : reading.takes) {
        std::string error;
        if (!HintBeanList::parse(take.recording.toJson(), error)) __builtin_trap();
    }
    (void)hintlog::lastTake(reading, "");
    if (!reading.takes.empty()) (void)hintlog::lastTake(reading, reading.takes.front().level);
    return 0;
}
