#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "engine/platform/BackgroundJobs.h"
#include "engine/render/VideoDecoder.h"

namespace douse {

// A clip read and decoded ahead on a thread of its own, for a player on the main thread.
//
// The thread fetches the clip (an http:// or https:// link through HttpClient, or a resource
// path under the resource root), opens it and keeps up to kQueuedFrames pictures ready; at the
// end it starts again when looping, with the times and numbers of the pictures running on.
// The main thread asks for the picture of a moment of its own clock: the last picture whose
// time is at most that moment. Asked to wait, it blocks until that picture is known, so the
// picture shown depends on the clock alone (headless runs); otherwise it takes what is ready
// and never stalls the frame.
class VideoStream {
public:
    enum class Status { Opening, Playing, Ended, Failed };
    static constexpr size_t kQueuedFrames = 3;
    static constexpr size_t kMaxClipBytes = 16u << 20;

    // Starts the thread at once. Status Failed (and error()) right away for a url that names
    // neither a web link nor a resource.
    VideoStream(std::string url, bool loop);
    // Stops the thread and waits for it; a download in progress is cancelled at once.
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    Status status() const;
    std::string error() const;
    // Moves to the picture to show at `time` seconds of the clip (loops counted on). True when
    // it is another picture than before.
    bool advanceTo(double time, bool wait);
    // The picture shown; null before the first one. Main thread only.
    const VideoFrame* current() const { return current_ ? &*current_ : nullptr; }
    // No more pictures will come: a clip that does not loop was shown to its end, or it failed.
    bool finished() const;

    // The bytes of a clip: a web link is downloaded, anything else must be a file under
    // resourceRoot (a relative path that stays inside it). nullopt and error when they cannot
    // be had. Blocks; the stop token ends a download.
    static std::optional<std::string> readClip(const std::string& url, const std::string& resourceRoot,
                                               std::stop_token stop, std::string& error);

private:
    struct Shared;
    static void decode(const std::shared_ptr<Shared>& shared, const std::string& url, const std::string& resourceRoot,
                       bool loop, std::stop_token stop);

    std::shared_ptr<Shared> shared_;
    std::optional<VideoFrame> current_;
    BackgroundJobs thread_;  // last: stopped first, while what it touches still exists
};

}  // namespace douse
