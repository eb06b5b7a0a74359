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

// The promotion clip's first picture in a texture of the offscreen (software) renderer.
struct PromoOnScreen {
    std::unique_ptr<VideoDecoder> decoder = openPromo();
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::offscreen(1080, 1920);
    VideoFrame frame;
    TexturePtr texture;

    bool ready() {
        if (!decoder || !backend) return false;
        decodeNext(*decoder, frame);
        texture = backend->createTexture(frame.rgba.data(), frame.width, frame.height, "video");
        return texture != nullptr;
    }
};

// The main thread's work for one picture: its pixels into the texture.
void BM_VideoUploadPicture(benchmark::State& state) {
    PromoOnScreen promo;
    if (!promo.ready()) return state.SkipWithError("no promotion clip or renderer");
    for (auto _ : state) promo.backend->updateTexture(*promo.texture, promo.frame.rgba.data());
}

void BM_VideoDecodeAndUploadPicture(benchmark::State& state) {
    PromoOnScreen promo;
    if (!promo.ready()) return state.SkipWithError("no promotion clip or renderer");
    for (auto _ : state) {
        decodeNext(*promo.decoder, promo.frame);
        promo.backend->updateTexture(*promo.texture, promo.frame.rgba.data());
    }
}

}  // namespace

BENCHMARK(BM_VideoDecodePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoUploadPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VideoDecodeAndUploadPicture)->Unit(benchmark::kMicrosecond);
