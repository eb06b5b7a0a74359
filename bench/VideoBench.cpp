#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/VideoDecoder.h"

using namespace douse;

namespace {

// The shipped promotion clip: 512x288 H.264, 120 pictures.
std::unique_ptr<VideoDecoder> openPromo() {
    std::string error;
    auto bytes = Files::readAllText(std::string(DOUSE_BUILT_CONTENT) + "/Video/promo.mp4");
    return bytes ? VideoDecoder::open(std::move(*bytes), "promo", error) : nullptr;
}

// The decoding thread's work for one picture: decode and convert to RGBA (a rewind every 120).
void decodeNext(VideoDecoder& decoder, VideoFrame& frame) {
    if (!decoder.next(frame)) {
        decoder.rewind();
        decoder.next(frame);
    }
}

void BM_VideoDecodePicture(benchmark::State& state) {
    auto decoder = openPromo();
    if (!decoder) return state.SkipWithError("no promotion clip in the built content");
    VideoFrame frame;
    for (auto _ : state) decodeNext(*decoder, frame);
    state.counters["pixels"] = double(frame.width) * frame.height;
}

// The main thread's work for one picture: its pixels into the texture (software renderer).
void BM_VideoUploadPicture(benchmark::State& state) {
    auto decoder = openPromo();
    auto backend = SdlRenderBackend::offscreen(1080, 1920);
    if (!decoder || !backend) return state.SkipWithError("no promotion clip or renderer");
    VideoFrame frame;
    decodeNext(*decoder, frame);
    TexturePtr texture = backend->createTexture(frame.rgba.data(), frame.width, frame.height, "video");
    for (auto _ : state) backend->updateTexture(*texture, frame.rgba.data());
}

void BM_VideoDecodeAndUploadPicture(benchmark::State& state) {
    auto decoder = openPromo();
    auto backend = SdlRenderBackend::offscreen(1080, 1920);
    if (!decoder || !backend) return state.SkipWithError("no promotion clip or renderer");
    VideoFrame frame;
    decodeNext(*decoder, frame);
    TexturePtr texture = backend->createTexture(frame.rgba.data(), frame.width, frame.height, "video");
    for (auto _ : state) {
        decodeNext(*decoder, frame);
        backend->updateTexture(*texture, frame.rgba.data());
    }
}

}  // namespace

BENCHMARK(BM_VideoDecodePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoUploadPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoDecodeAndUploadPicture)->Unit(benchmark::kMicrosecond);
