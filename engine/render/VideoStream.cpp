/*
 * Fetches a clip, decodes it on a background thread and passes the pictures to the owner through a
 * short queue. decode() reads the whole clip into memory, opens a decoder and pushes pictures
 * until the clip ends, fails or is stopped; advanceTo() takes out those that are due. Both sides
 * meet only in Shared, whose mutex guards the status, the error, the queue and the used pixel
 * buffers on their way back to the decoder. Times and picture numbers keep rising over loops, so
 * the owner needs just one clock that never goes back.
 */
#include "engine/render/VideoStream.h"

#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "engine/sdk/HttpClient.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

bool isWebLink(const std::string& url) {
    std::string scheme = url.substr(0, url.find("://"));
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

// The cheap checks come before the request, so an unsupported link or a missing network gets its
// own message. The stop token goes along with the request, and the body is limited to the same
// size as a resource file.
std::optional<std::string> download(const std::string& url, std::stop_token stop, std::string& error) {
    std::string problem;
    if (!HttpClient::isSupportedUrl(url, &problem)) {
        error = "video " + url + ": " + problem;
        return std::nullopt;
    }
    if (AppInfo::networkReachability() == NetworkReachability::NotReachable) {
        error = "video " + url + ": the network is not reachable";
        return std::nullopt;
    }
    HttpOptions options;
    options.maxBodyBytes = VideoStream::kMaxClipBytes;
    HttpResponse response = HttpClient::get(url, options, stop);
    if (!response.ok) {
        error = "video " + url + ": download failed: " + response.error;
        return std::nullopt;
    }
    return std::move(response.body);
}

std::optional<std::string> readResource(const std::string& path, const std::string& root, std::string& error) {
    if (path.find("://") != std::string::npos) {
        error = "video " + path + ": only http:// and https:// links or resource paths are played";
        return std::nullopt;
    }
    if (!Resources::isSafePath(path)) {
        error = "video " + path + ": a resource path must stay inside the resource folder";
        return std::nullopt;
    }
    const fs::path file = fs::path(root) / path;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "video " + path + ": no such file under " + root;
        return std::nullopt;
    }
    // With an error code file_size does not throw; on failure it returns the largest possible
    // value, so a file whose size cannot be read is refused here too.
    if (fs::file_size(file, ec) > VideoStream::kMaxClipBytes) {
        error = "video " + path + ": larger than " + std::to_string(VideoStream::kMaxClipBytes) + " bytes";
        return std::nullopt;
    }
    auto bytes = Files::readAllText(file);
    if (!bytes) error = "video " + path + ": cannot be read";
    return bytes;
}

}  // namespace

// Owned jointly by the stream and its thread's function, so it lives until both have let go. The
// condition variable is the _any kind because the decoding thread waits with a stop token.
struct VideoStream::Shared {
    mutable std::mutex mutex;
    std::condition_variable_any changed;
    Status status = Status::Opening;
    std::string error;
    std::deque<VideoFrame> ready;
    std::vector<std::vector<uint8_t>> spare;  // pixel buffers handed back for reuse

    void fail(std::string why) {
        {
            std::lock_guard lock(mutex);
            // Status and error change under one lock, so whoever sees Failed also finds the
            // reason.
            status = Status::Failed;
            error = std::move(why);
        }
        changed.notify_all();
    }
};

std::optional<std::string> VideoStream::readClip(const std::string& url, const std::string& resourceRoot,
                                                 std::stop_token stop, std::string& error) {
    if (url.empty()) {
        error = "video: no link to play";
        return std::nullopt;
    }
    return isWebLink(url) ? download(url, stop, error) : readResource(url, resourceRoot, error);
}

VideoStream::VideoStream(std::string url, bool loop) : shared_(std::make_shared<Shared>()) {
    // The thread's function holds copies and never touches the stream object itself. The resource
    // root is read here, on the constructing thread.
    thread_.start([shared = shared_, url = std::move(url), root = Resources::root().string(), loop](std::stop_token stop) {
        decode(shared, url, root, loop, stop);
    });
}

VideoStream::~VideoStream() { thread_.stopAll(); }

void VideoStream::decode(const std::shared_ptr<Shared>& shared, const std::string& url, const std::string& root,
                         bool loop, std::stop_token stop) {
    std::string error;
    std::optional<std::string> bytes = readClip(url, root, stop, error);
    // A stop during the download ends quietly, without publishing the interrupted read as a
    // failure.
    if (stop.stop_requested()) return;
    std::unique_ptr<VideoDecoder> decoder = bytes ? VideoDecoder::open(std::move(*bytes), url, error) : nullptr;
    // error comes from readClip() when there are no bytes, otherwise from the decoder's open().
    if (!decoder) return shared->fail(error);
    {
        std::lock_guard lock(shared->mutex);
        shared->status = Status::Playing;
    }
    shared->changed.notify_all();

    double loopStart = 0;    // the clock time at which this pass over the clip began
    int64_t firstIndex = 0;  // the number of the pass's first picture
    double lastTime = 0;     // of the pass's last picture, from the pass's start
    VideoFrame frame;
    while (!stop.stop_requested()) {
        // False has two meanings, told apart by the decoder's error text: a failure, or the end of
        // this pass.
        if (!decoder->next(frame)) {
            if (!decoder->error().empty()) return shared->fail(decoder->error());
            if (!loop) break;
            // Read before rewind(), which sets the count back to zero.
            const int64_t pictures = decoder->framesDecoded();
            if (!decoder->rewind()) return shared->fail(decoder->error());
            // The last picture also gets its time on screen before the next pass. With 50 pictures
            // at 25 per second, 1.96 + 0.04 puts the next pass at 2.0 s, and its first picture is
            // number 50.
            loopStart += lastTime + decoder->frameDuration();
            firstIndex += pictures;
            continue;
        }
        lastTime = frame.time;
        frame.time += loopStart;
        frame.index += firstIndex;
        std::unique_lock lock(shared->mutex);
        // The queue limit keeps decoding just ahead of the clock instead of unpacking the whole
        // clip into memory. The wait gives false only when a stop was requested while the queue
        // was still full.
        if (!shared->changed.wait(lock, stop, [&] { return shared->ready.size() < kQueuedFrames; })) return;
        shared->ready.push_back(std::move(frame));
        frame = VideoFrame{};
        // A used pixel buffer, if one has come back, saves allocating a new one for the next
        // picture.
        if (!shared->spare.empty()) {
            frame.rgba = std::move(shared->spare.back());
            shared->spare.pop_back();
        }
        lock.unlock();
        shared->changed.notify_all();
    }
    {
        std::lock_guard lock(shared->mutex);
        if (shared->status == Status::Playing) shared->status = Status::Ended;
    }
    shared->changed.notify_all();
}

VideoStream::Status VideoStream::status() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->status;
}

std::string VideoStream::error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

bool VideoStream::advanceTo(double time, bool wait) {
    Shared& s = *shared_;
    bool moved = false;
    {
        std::unique_lock lock(s.mutex);
        for (;;) {
            while (!s.ready.empty() && s.ready.front().time <= time) {
                // The replaced picture gives its pixels back for reuse; the cap keeps the spare
                // list no longer than the queue.
                if (current_ && s.spare.size() < kQueuedFrames) s.spare.push_back(std::move(current_->rgba));
                current_ = std::move(s.ready.front());
                s.ready.pop_front();
                moved = true;
            }
            // The next picture is later than `time`, or none will come: the current one stands.
            const bool known = !s.ready.empty() || s.status == Status::Ended || s.status == Status::Failed;
            if (known || !wait) break;
            s.changed.wait(lock);
        }
    }
    if (moved) s.changed.notify_all();  // room for the thread to decode on
    return moved;
}

bool VideoStream::finished() const {
    std::lock_guard lock(shared_->mutex);
    // Ended only says that decoding is over; queued pictures may still be waiting for their time.
    // Failed counts at once, whatever is queued.
    return shared_->status == Status::Failed || (shared_->status == Status::Ended && shared_->ready.empty());
}

}  // namespace douse
