// A promotion clip, as downloaded or read from our resources: opened in memory, its first
// pictures decoded, rewound and decoded again. FFmpeg itself is a system library (not
// instrumented); what this proves is our reading of it: the in-memory reads and seeks, the
// container and size checks, and the scaling into frames.
#include <string>

#include "engine/render/VideoDecoder.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    std::string error;
    auto decoder = VideoDecoder::open(std::string(fuzz::asText(data, size)), "fuzz.mp4", error);
    if (!decoder) return 0;
    VideoFrame frame;
    for (int i = 0; i < 4 && decoder->next(frame); ++i)
        if (frame.rgba.size() != size_t(frame.width) * frame.height * 4) __builtin_trap();
    if (decoder->rewind()) (void)decoder->next(frame);
    return 0;
}
