#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

namespace douse {

// A sound resource: "<root>/<path>.wav" (or .ogg), read once and shared by every source that
// plays it. The mixer reads its length from the file on either backend, so the silent backend
// knows when a sound ends exactly as the sounding one does. The samples are decoded only when a
// real device is open.
class AudioClip {
public:
    // The clip at a resource path such as "Audio/splash"; null (with one warning per path) when
    // no such file exists or it cannot be read.
    static std::shared_ptr<AudioClip> load(const std::string& path);

    // Until the shared resources helper lands, the root is set here ("content" by default).
    static void setResourceRoot(std::string root);
    static const std::string& resourceRoot();
    static void clearCache();
    // Frees the decoded samples of every loaded clip (before the device closes).
    static void releaseAllSamples();

    AudioClip(std::string path, std::string file, float length);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    float length() const { return length_; }  // seconds

    // The mixer's decoded samples, loaded on first use; null on the silent backend.
    Mix_Chunk* chunk();
    void releaseSamples();

private:
    std::string path_;
    std::string file_;
    float length_ = 0.0f;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace douse
