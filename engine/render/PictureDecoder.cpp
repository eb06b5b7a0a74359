#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include <utility>

#include "engine/platform/Resources.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/ScenePictures.h"

namespace douse {

// SDL keeps a failed load's error text in storage of the calling thread, which it frees by
// itself only for threads it started: this one gives it back before it ends.
PictureDecoder::PictureDecoder(std::filesystem::path resourcesRoot)
    : root_(std::move(resourcesRoot)), thread_([this] {
          run();
          SDL_TLSCleanup();
      }) {}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
        sceneToScan_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void PictureDecoder::beginScene(const std::string& sceneName, std::set<std::string> skip) {
    {
        std::lock_guard lock(mutex_);
        ++batch_;
        queued_.clear();
        decoded_.clear();
        ready_.clear();
        batchBytes_ = 0;
        known_ = std::move(skip);
        sceneToScan_ = sceneName;
    }
    changed_.notify_all();
}

void PictureDecoder::add(const std::vector<std::string>& paths) {
    {
        std::lock_guard lock(mutex_);
        for (const std::string& path : paths) queue(path);
    }
    changed_.notify_all();
}

void PictureDecoder::queue(const std::string& path) {
    // Only pictures inside the resources folder; any other path is refused where it is used.
    if (Resources::isSafePath(path) && known_.insert(path).second) queued_.push_back(path);
}

std::optional<DecodedPicture> PictureDecoder::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return decoding_ != path; });
    auto it = decoded_.find(path);
    if (it == decoded_.end()) {
        std::erase(queued_, path);  // the caller decodes it now
        return std::nullopt;
    }
    DecodedPicture picture = std::move(it->second);
    decoded_.erase(it);
    return picture;
}

std::optional<std::pair<std::string, DecodedPicture>> PictureDecoder::takeReady() {
    std::lock_guard lock(mutex_);
    while (!ready_.empty()) {
        std::string path = std::move(ready_.front());
        ready_.pop_front();
        auto it = decoded_.find(path);
        if (it == decoded_.end()) continue;  // taken by take()
        DecodedPicture picture = std::move(it->second);
        decoded_.erase(it);
        return std::make_pair(std::move(path), std::move(picture));
    }
    return std::nullopt;
}

void PictureDecoder::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return sceneToScan_.empty() && queued_.empty() && decoding_.empty(); });
}

void PictureDecoder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !sceneToScan_.empty() || !queued_.empty(); });
        if (stopping_) return;
        const uint64_t batch = batch_;
        if (!sceneToScan_.empty()) {
            std::string scene = std::exchange(sceneToScan_, {});
            lock.unlock();
            std::vector<std::string> pictures = picturesNamedByScene(root_, scene);
            lock.lock();
            if (batch == batch_)
                for (const std::string& path : pictures) queue(path);
            changed_.notify_all();
            continue;
        }
        if (batchBytes_ >= kMaxBatchBytes) {
            queued_.clear();  // enough held in memory; the rest decode when used
            continue;
        }
        decoding_ = queued_.front();
        queued_.pop_front();
        lock.unlock();
        DecodedPicture picture;
        // Quietly: a picture that does not decode is decoded (and reported) again where it is used.
        const bool ok = decodePngPixels(root_ / (decoding_ + ".png"), picture.rgba, picture.width, picture.height);
        if (ok) picture.opaque = allPixelsOpaque(picture.rgba.data(), picture.width, picture.height);
        lock.lock();
        if (ok && batch == batch_) {
            batchBytes_ += picture.rgba.size();
            decoded_[decoding_] = std::move(picture);
            ready_.push_back(decoding_);
        }
        decoding_.clear();
        changed_.notify_all();
    }
}

}  // namespace douse
