#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/VideoDecoder.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

// 64x48, ten pictures at 10 a second, H.264 in MP4.
std::string clipBytes() { return test::readFile(std::string(DOUSE_TEST_FIXTURES) + "/video/clip-64x48-10f.mp4"); }

std::vector<VideoFrame> decodeAll(VideoDecoder& decoder, int limit = 1000) {
    std::vector<VideoFrame> frames;
    VideoFrame frame;
    while (int(frames.size()) < limit && decoder.next(frame)) frames.push_back(frame);
    return frames;
}

TEST(VideoDecoderTest, DecodesEveryPictureOfASmallClipInOrderAtItsSize) {
    std::string error;
    auto decoder = VideoDecoder::open(clipBytes(), "clip", error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->width(), 64);
    EXPECT_EQ(decoder->height(), 48);
    EXPECT_DOUBLE_EQ(decoder->frameDuration(), 0.1);

    std::vector<VideoFrame> frames = decodeAll(*decoder);
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_TRUE(decoder->error().empty()) << decoder->error();
    for (size_t i = 0; i < frames.size(); ++i) {
        const VideoFrame& f = frames[i];
        EXPECT_EQ(f.index, int64_t(i));
        EXPECT_NEAR(f.time, 0.1 * double(i), 1e-9) << i;
        ASSERT_EQ(f.rgba.size(), 64u * 48u * 4u);
        EXPECT_EQ(f.rgba[3], 255);  // opaque
    }
    EXPECT_NE(frames[0].rgba, frames[5].rgba);  // the pattern moves
    VideoFrame past;
    EXPECT_FALSE(decoder->next(past));  // stays at the end
}

TEST(VideoDecoderTest, RewindPlaysTheSamePicturesAgain) {
    std::string error;
    auto decoder = VideoDecoder::open(clipBytes(), "clip", error);
    ASSERT_NE(decoder, nullptr) << error;
    std::vector<VideoFrame> first = decodeAll(*decoder);
    ASSERT_TRUE(decoder->rewind()) << decoder->error();
    std::vector<VideoFrame> second = decodeAll(*decoder);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].rgba, first[i].rgba) << i;
        EXPECT_EQ(second[i].time, first[i].time) << i;
    }
}

// Bytes that are not a clip we play are refused at open with a reason that names the clip.
TEST(VideoDecoderTest, RefusesBytesThatAreNotAPlayableClip) {
    const std::string clip = clipBytes();
    const std::string png = test::readFile(std::string(DOUSE_BUILT_CONTENT) + "/Art/Flow/coin.png");
    ASSERT_FALSE(png.empty());
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"text", "{\"recommend_app_switch\": \"on\"}"},
        {"noise", std::string(4096, '\x5a')},
        {"a picture", png},
        {"the first bytes of a clip", clip.substr(0, 64)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(VideoDecoder::open(c.bytes, "bad.mp4", error), nullptr) << c.what;
        EXPECT_EQ(error.rfind("video bad.mp4: ", 0), 0u) << c.what << ": " << error;
    }
}

// A clip damaged after its header either plays what can be decoded or fails with a reason;
// it never hangs, and the pictures it gives are whole.
TEST(VideoDecoderTest, ADamagedClipPlaysWhatItCanOrFailsWithAReason) {
    const std::string clip = clipBytes();
    std::string scribbled = clip;
    for (size_t i = clip.size() / 3; i < clip.size() * 2 / 3; ++i) scribbled[i] = char(i * 37);
    std::string zeroed = clip;
    for (size_t i = clip.size() / 2; i < clip.size(); ++i) zeroed[i] = 0;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut off in the middle", clip.substr(0, clip.size() / 2)},
        {"scribbled over its middle", scribbled},
        {"zeroed from the middle on", zeroed},
    };
    for (const Case& c : cases) {
        std::string error;
        auto decoder = VideoDecoder::open(c.bytes, "damaged.mp4", error);
        if (!decoder) {
            EXPECT_FALSE(error.empty()) << c.what;
            continue;
        }
        std::vector<VideoFrame> frames = decodeAll(*decoder, 100);
        EXPECT_LE(frames.size(), 10u) << c.what;
        for (const VideoFrame& f : frames) EXPECT_EQ(f.rgba.size(), size_t(f.width) * f.height * 4) << c.what;
        if (frames.empty()) EXPECT_FALSE(decoder->error().empty()) << c.what;
    }
}

}  // namespace

// 236 pixels are 944 bytes a row, no multiple of the scaler's vector width: the scaler writes
// into padded rows of its own (it runs past a tight row's end) and each row is copied into the
// frame. Every pixel of a one-colour clip comes out that colour, none lost or shifted at a
// row's end.
TEST(VideoDecoderTest, PicturesOfAnOddWidthComeOutWholeAndTight) {
    std::string error;
    auto decoder = VideoDecoder::open(test::readFile(std::string(DOUSE_TEST_FIXTURES) + "/video/solid-236x140-2f.mkv"),
                                      "solid", error);
    ASSERT_NE(decoder, nullptr) << error;
    std::vector<VideoFrame> frames = decodeAll(*decoder);
    ASSERT_EQ(frames.size(), 2u) << decoder->error();
    for (const VideoFrame& f : frames) {
        ASSERT_EQ(f.width, 236);
        ASSERT_EQ(f.height, 140);
        ASSERT_EQ(f.rgba.size(), 236u * 140u * 4u);
        int off = 0;
        for (size_t p = 0; p < f.rgba.size(); p += 4)
            off += std::abs(f.rgba[p] - 0x20) > 8 || std::abs(f.rgba[p + 1] - 0x50) > 8 ||
                   std::abs(f.rgba[p + 2] - 0xe0) > 8 || f.rgba[p + 3] != 255;
        EXPECT_EQ(off, 0) << "pixels not of the clip's colour";
    }
}
