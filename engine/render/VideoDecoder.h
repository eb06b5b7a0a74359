#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace douse {

// One decoded picture, ready for a texture.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // straight alpha (opaque), rows from the top
    double time = 0;            // seconds from the start of the clip, when it is to be shown
    int64_t index = 0;          // 0 for the clip's first picture
};

// Decodes the pictures of a clip held in memory, one after the other, with FFmpeg. Only
// container formats a promotion clip comes in are read (MP4 and its kin, Matroska, WebM), and
// the clip can open nothing else: no other file, link or stream it may name. Pictures come out
// as RGBA at the clip's size, scaled down to fit kMaxOutputSide. The sound track is skipped.
//
// Not thread-safe; one decoder is used by one thread at a time.
class VideoDecoder {
public:
    // Pictures wider or taller than this are refused outright.
    static constexpr int kMaxSourceSide = 8192;
    // Larger pictures are scaled down to fit this many pixels on their longer side.
    static constexpr int kMaxOutputSide = 1280;

    // Null and error set (naming the clip by name) when the bytes are not a clip we can play.
    static std::unique_ptr<VideoDecoder> open(std::string bytes, const std::string& name, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;   // of the pictures handed out
    int height() const;
    // The nominal time between pictures (from the frame rate; 1/30 s when the clip has none).
    double frameDuration() const;

    // The next picture into frame (its buffer is reused). False at the end of the clip, or
    // when decoding failed (error() is then set).
    bool next(VideoFrame& frame);
    // Back to the first picture. False (and error() set) when the clip cannot start again.
    bool rewind();
    const std::string& error() const;
    // Pictures handed out since open or the last rewind.
    int64_t framesDecoded() const;

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace douse
