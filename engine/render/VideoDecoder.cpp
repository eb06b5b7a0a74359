/*
 * Decodes the picture track of a clip held in memory into RGBA frames through FFmpeg. open() fills
 * a State in two steps, container first and decoder second, and hands it over only when no error
 * was recorded. Each next() asks the codec for a picture, feeds it packets while it wants more,
 * then scales and copies the picture into the caller's frame with a rising time. The first failure
 * is kept in the State's error text and stops next() and rewind() from then on; a normal end
 * leaves that text empty, and rewind() can start over.
 */
#include "engine/render/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace douse {
namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// A clip whose packets keep failing this many times in a row is given up.
constexpr int kMaxBadPacketsInARow = 64;
// Names of the container readers FFmpeg may use for a clip; one that needs another reader fails to
// open.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
constexpr AVCodecID kCodecs[] = {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_VP8,
                                 AV_CODEC_ID_VP9,  AV_CODEC_ID_AV1,  AV_CODEC_ID_MPEG4};

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's own messages would go to stderr; ours say what failed, naming the clip.
void silenceLibraryLog() {
    // The log level belongs to the whole process, so setting it once is enough, whichever decoder
    // is opened first.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Whatever a clip names (external data references, playlists' parts) stays unopened.
int refuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

}  // namespace

// Owns the clip's bytes and the FFmpeg objects reading them. The I/O context keeps this object's
// address, so a State must not be copied or moved once openContainer() has run.
struct VideoDecoder::State {
    std::string name;
    std::string bytes;
    // Where the next read() starts in bytes; seek() keeps it within 0..size.
    int64_t position = 0;

    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // The scaler writes here, never into a frame's own rows: its vector code may write past the
    // end of a row that is not padded to its alignment, and past the last row.
    uint8_t* scaled[4] = {};
    int scaledStrides[4] = {};
    int stream = -1;
    AVRational timeBase{1, 1};

    // The size of the frames handed out, after any shrinking, not the clip's own.
    int width = 0, height = 0;
    double frameDuration = 1.0 / 30.0;
    // Kept across rewind(), so each pass measures its times from the same origin.
    int64_t firstPts = AV_NOPTS_VALUE;
    double lastTime = -1;
    // Pictures handed out since the start or the last rewind(); it also numbers the frames.
    int64_t decoded = 0;
    bool draining = false;
    bool ended = false;
    int badPackets = 0;
    std::string error;

    // Works on a half-opened State too, as these calls accept null pointers. The format context is
    // closed before the I/O context it reads through, and it does not free that one because the
    // I/O is our own. The buffer is freed through io because FFmpeg may have replaced the one
    // first given.
    ~State() {
        sws_freeContext(scaler);
        av_freep(&scaled[0]);
        av_packet_free(&packet);
        av_frame_free(&picture);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    bool fail(const std::string& what) {
        error = "video " + name + ": " + what;
        return false;
    }

    static int read(void* opaque, uint8_t* buffer, int size) {
        auto* s = static_cast<State*>(opaque);
        const int64_t left = static_cast<int64_t>(s->bytes.size()) - s->position;
        // The end must be reported as this code; returning 0 is not how FFmpeg expects to learn of
        // it.
        if (left <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(size, left));
        std::memcpy(buffer, s->bytes.data() + s->position, size_t(n));
        s->position += n;
        return n;
    }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* s = static_cast<State*>(opaque);
        const auto size = static_cast<int64_t>(s->bytes.size());
        // A question about the length rather than a move, so the position stays as it is.
        if (whence & AVSEEK_SIZE) return size;
        int64_t base = 0;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: base = 0; break;
            case SEEK_CUR: base = s->position; break;
            case SEEK_END: base = size; break;
            default: return AVERROR(EINVAL);
        }
        // Compared without adding first, so a huge offset cannot overflow. With 1000 bytes and a
        // base of 900, offsets from -900 to 100 are accepted; landing on 1000 is allowed, and the
        // next read reports the end.
        if (offset > size - base || offset < -base) return AVERROR(EINVAL);
        s->position = base + offset;
        return s->position;
    }

    bool openContainer() {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
        io = buffer ? avio_alloc_context(buffer, kIoBufferBytes, 0, this, &State::read, nullptr, &State::seek) : nullptr;
        if (!io) {
            // Without an I/O context nobody else owns the buffer; av_free accepts null if that was
            // what failed.
            av_free(buffer);
            return fail("out of memory");
        }
        format = avformat_alloc_context();
        if (!format) return fail("out of memory");
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Duplicated with FFmpeg's allocator because the format context frees this string itself.
        format->format_whitelist = av_strdup(kFormats);
        format->io_open = &refuseToOpen;
        int code = avformat_open_input(&format, "", nullptr, nullptr);  // frees format on failure
        if (code < 0) return fail("not a clip we can play (" + describe(code) + ")");
        // Reads some packets ahead to fill in what the header leaves out, such as the picture size
        // and frame rate used later.
        code = avformat_find_stream_info(format, nullptr);
        if (code < 0) return fail("cannot read its streams (" + describe(code) + ")");
        return true;
    }

    bool openDecoder() {
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return fail("has no picture track we can decode");
        // Packets of other tracks, such as sound, can then be dropped by the container reader.
        for (unsigned i = 0; i < format->nb_streams; ++i)
            if (int(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
        const AVStream* st = format->streams[stream];
        const AVCodecParameters* params = st->codecpar;
        if (std::find(std::begin(kCodecs), std::end(kCodecs), params->codec_id) == std::end(kCodecs))
            return fail(std::string("its pictures are in a format we do not play (") + avcodec_get_name(params->codec_id) + ")");
        // Checked before the decoder is opened and the scaled picture is allocated, so an absurd
        // size costs no memory here.
        if (params->width <= 0 || params->height <= 0 || params->width > kMaxSourceSide || params->height > kMaxSourceSide)
            return fail("picture size " + std::to_string(params->width) + "x" + std::to_string(params->height) +
                        " is outside 1.." + std::to_string(kMaxSourceSide));
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, params) < 0) return fail("cannot set up its decoder");
        codec->thread_count = 1;  // the player's own thread decodes; pictures come in order
        const int code = avcodec_open2(codec, decoder, nullptr);
        if (code < 0) return fail("cannot open its decoder (" + describe(code) + ")");
        picture = av_frame_alloc();
        packet = av_packet_alloc();
        if (!picture || !packet) return fail("out of memory");

        timeBase = st->time_base;
        // The average rate comes first and the stream's base rate is the fallback. If neither is
        // usable, frameDuration stays at 1/30 s.
        AVRational rate = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
        // A rate of 25 gives 0.04 s; 1000 pictures a second would be held at 1/240 s.
        if (rate.num > 0 && rate.den > 0) frameDuration = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 240.0, 1.0);
        // One factor for both sides keeps the proportions, and it never enlarges. A clip whose
        // longer side is twice the limit is halved both ways; a very thin one keeps at least one
        // pixel.
        const double shrink = std::min(1.0, double(VideoDecoder::kMaxOutputSide) / std::max(params->width, params->height));
        width = std::max(1, int(std::lround(params->width * shrink)));
        height = std::max(1, int(std::lround(params->height * shrink)));
        // Rows padded to 64 bytes, and one spare row below the last.
        if (av_image_alloc(scaled, scaledStrides, width, height + 1, AV_PIX_FMT_RGBA, 64) < 0)
            return fail("out of memory");
        return true;
    }

    // When the picture is to be shown: its timestamp from the clip's first one, kept rising
    // (a clip without timestamps, or with timestamps out of order, gets the nominal rate).
    double timeOf(const AVFrame& f) {
        // The nominal time, used when the picture carries no timestamp.
        double t = decoded * frameDuration;
        const int64_t pts = f.best_effort_timestamp;
        if (pts != AV_NOPTS_VALUE) {
            if (firstPts == AV_NOPTS_VALUE) firstPts = pts;
            t = double(pts - firstPts) * av_q2d(timeBase);
        }
        // The first picture after a start is at 0 whatever its timestamp. With a frame duration of
        // 0.04, timestamps at 0, 0.04 and 0.04 s give 0, 0.04 and 0.08. The negated test also
        // catches a time that is not a number.
        if (decoded == 0) t = 0;
        else if (!(t > lastTime)) t = lastTime + frameDuration;
        return t;
    }

    bool convert(VideoFrame& out) {
        // Checked again for each picture, since a stream can change size after its header was
        // read.
        if (picture->width <= 0 || picture->height <= 0 || picture->width > kMaxSourceSide ||
            picture->height > kMaxSourceSide)
            return fail("a picture of size " + std::to_string(picture->width) + "x" + std::to_string(picture->height));
        // Reuses the scaler while size and format stay the same and makes another when they
        // change, so the output size holds for the whole clip.
        scaler = sws_getCachedContext(scaler, picture->width, picture->height, AVPixelFormat(picture->format), width,
                                      height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return fail("cannot convert its pictures");
        out.width = width;
        out.height = height;
        out.rgba.resize(size_t(width) * height * 4);
        sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, scaled, scaledStrides);
        // Drops the row padding: at a width of 100 a row holds 400 bytes but its stride is 448.
        for (int row = 0; row < height; ++row)
            std::memcpy(out.rgba.data() + size_t(row) * width * 4, scaled[0] + size_t(row) * scaledStrides[0],
                        size_t(width) * 4);
        // Must come before decoded and lastTime are updated, because timeOf() compares with the
        // picture before this one.
        out.time = timeOf(*picture);
        out.index = decoded++;
        lastTime = out.time;
        return true;
    }

    // Feeds the decoder one packet of the picture track; false when the clip has no more.
    bool feed() {
        const int code = av_read_frame(format, packet);
        if (code < 0) {
            // The end, or bytes that cannot be read past (a cut-off clip): what came so far plays.
            avcodec_send_packet(codec, nullptr);
            // The empty packet asks the codec for the pictures it still holds. Returning true
            // sends next() round again to collect them, so the end of the file is not yet the end
            // of the frames.
            draining = true;
            return true;
        }
        if (packet->stream_index == stream) {
            const int sent = avcodec_send_packet(codec, packet);
            // A packet the codec accepts clears the count, so scattered damage is tolerated.
            // EAGAIN means the codec is full, not that the data is bad, and packets of other
            // tracks leave the count alone.
            badPackets = sent < 0 && sent != AVERROR(EAGAIN) ? badPackets + 1 : 0;
        }
        av_packet_unref(packet);
        if (badPackets >= kMaxBadPacketsInARow) return fail("too many damaged packets");
        return true;
    }

    // False means either the end or a failure; error() is empty in the first case. The loop is
    // needed because a codec may take several packets before it gives a picture.
    bool next(VideoFrame& out) {
        if (ended || !error.empty()) return false;
        for (;;) {
            const int code = avcodec_receive_frame(codec, picture);
            if (code == 0) {
                const bool ok = convert(out);
                // Released whether or not the conversion worked, and after it, since convert()
                // reads the picture's rows.
                av_frame_unref(picture);
                return ok;
            }
            // Once draining there is nothing left to feed, so a request for more input also counts
            // as the end; otherwise the loop would not finish.
            if (code == AVERROR_EOF || (code == AVERROR(EAGAIN) && draining)) {
                ended = true;
                if (decoded == 0) return fail("holds no picture that could be decoded");
                return false;
            }
            if (code != AVERROR(EAGAIN)) return fail("decoding failed (" + describe(code) + ")");
            if (!feed()) return false;
        }
    }

    // Works in the middle of a clip or after its end, but not after a failure.
    bool rewind() {
        if (!error.empty()) return false;
        const AVStream* st = format->streams[stream];
        const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        // BACKWARD picks a key picture at or before the start, from which decoding can begin.
        const int code = av_seek_frame(format, stream, start, AVSEEK_FLAG_BACKWARD);
        if (code < 0) return fail("cannot start again (" + describe(code) + ")");
        // Drops pictures left from before the seek and takes the codec out of draining; without it
        // a finished codec would go on reporting the end.
        avcodec_flush_buffers(codec);
        draining = ended = false;
        decoded = 0;
        lastTime = -1;
        badPackets = 0;
        return true;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : s_(std::move(state)) {}
// Defaulted here, where State is complete, as deleting it through the unique_ptr requires.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(std::string bytes, const std::string& name, std::string& error) {
    silenceLibraryLog();
    auto state = std::make_unique<State>();
    state->name = name;
    state->bytes = std::move(bytes);
    // The results are not needed, because each failure leaves its text in error, which is tested
    // next.
    if (state->bytes.empty()) state->fail("is empty");
    else if (state->openContainer()) state->openDecoder();
    if (!state->error.empty()) {
        error = state->error;
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

int VideoDecoder::width() const { return s_->width; }
int VideoDecoder::height() const { return s_->height; }
double VideoDecoder::frameDuration() const { return s_->frameDuration; }
bool VideoDecoder::next(VideoFrame& frame) { return s_->next(frame); }
bool VideoDecoder::rewind() { return s_->rewind(); }
const std::string& VideoDecoder::error() const { return s_->error; }
int64_t VideoDecoder::framesDecoded() const { return s_->decoded; }

}  // namespace douse
