// Hints/Release/<section>/<scene>: a level's recorded solution, read and written back.
#include "fuzz/FuzzSupport.h"
#include "game/hints/HintBean.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    std::string error;
    auto recording = HintBeanList::parse(fuzz::asText(data, size), error);
    if (!recording) return 0;
    // What the recorder writes must read back.
    std::string again;
    if (!HintBeanList::parse(recording->toJson(), again)) __builtin_trap();
    return 0;
}
