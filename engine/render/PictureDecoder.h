#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace douse {

// A PNG decoded into straight-alpha RGBA rows (top first). opaque: every pixel has alpha 255,
// found on the decoding thread so that making the texture need not look again.
struct DecodedPicture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    bool opaque = false;
};

// Decodes pictures on a thread of its own ahead of their use, so that a scene's first frames
// only turn ready pixels into textures: while the cover hides a scene change, what the next
// scene names is decoded here. Pictures are sprite paths under the resources root ("Art/drop"
// for <root>/Art/drop.png). A batch replaces the one before; what an earlier batch decoded and
// nobody took is dropped, and a batch stops growing at kMaxBatchBytes of pixels.
class PictureDecoder {
public:
    explicit PictureDecoder(std::filesystem::path resourcesRoot);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // A new batch: the pictures the scene file names (found on the thread), except those in
    // skip (already made into textures).
    void beginScene(const std::string& sceneName, std::set<std::string> skip);
    // More pictures for the current batch.
    void add(const std::vector<std::string>& paths);

    // The picture decoded for path, waiting if it is being decoded right now. Nothing when it
    // was not asked for, is still queued (decoding it at once is quicker than waiting its turn)
    // or could not be decoded: the caller then decodes it itself, and reports what is wrong.
    std::optional<DecodedPicture> take(const std::string& path);
    // The picture decoded first of those not taken yet, with its path; nothing if none is ready.
    // Never waits.
    std::optional<std::pair<std::string, DecodedPicture>> takeReady();
    // Waits until everything asked for so far is decoded (tests and benchmarks).
    void waitUntilIdle();

    static constexpr size_t kMaxBatchBytes = 64u << 20;

private:
    void run();
    void queue(const std::string& path);  // with the lock held

    const std::filesystem::path root_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string sceneToScan_;
    std::deque<std::string> queued_;
    std::set<std::string> known_;  // queued, decoding, decoded or skipped in this batch
    std::string decoding_;
    std::map<std::string, DecodedPicture, std::less<>> decoded_;
    std::deque<std::string> ready_;  // decoded_ in the order decoded (taken ones are skipped)
    size_t batchBytes_ = 0;
    uint64_t batch_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace douse
