/*
 * Finds a sound file under the resource root, measures its length and keeps the clip per path. The
 * samples are decoded later, on the first chunk() call that finds the Mixer backend active.
 * Releasing them leaves the clip in place, and the next chunk() decodes again.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace douse {
namespace {

// The engine's resource root; kept as a string for the path joins below.
const std::string& rootPath() {
    static std::string root;
    root = Resources::root().string();
    return root;
}

std::map<std::string, AudioClipPtr>& cache() {
    static std::map<std::string, AudioClipPtr> c;
    return c;
}

// Empty means refused or missing. An extension in the path is taken as given; otherwise .wav is
// tried first and wins when both files exist.
std::string findFile(const std::string& path) {
    if (!Resources::isSafePath(path)) return {};
    std::string base = rootPath().empty() ? path : rootPath() + "/" + path;
    if (base.ends_with(".wav") || base.ends_with(".ogg")) return std::filesystem::exists(base) ? base : "";
    for (const char* ext : {".wav", ".ogg"})
        if (std::filesystem::exists(base + ext)) return base + ext;
    return {};
}

}  // namespace

AudioClipPtr AudioClip::load(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    AudioClipPtr clip;
    std::string file = findFile(path);
    // findFile() answers empty for a refused path as well, so this test comes first to pick the
    // right warning.
    if (!Resources::isSafePath(path)) {
        Log::warning("Audio clip \"" + path + "\" refused: the path must stay inside the resources folder");
    } else if (file.empty()) {
        Log::warning("Audio clip \"" + path + "\": no file " + rootPath() + "/" + path + ".wav or .ogg");
    } else if (double length = AudioSystem::instance().fileLength(file); length < 0.0) {
        Log::warning("Audio clip \"" + path + "\": cannot read " + file + ": " + Mix_GetError());
    } else {
        clip = std::make_shared<AudioClip>(path, file, float(length));
    }
    c[path] = clip;  // missing clips too: warn once
    return clip;
}

void AudioClip::setResourceRoot(std::string root) {
    Resources::setRoot(root);
    clearCache();
}

const std::string& AudioClip::resourceRoot() { return rootPath(); }

void AudioClip::clearCache() { cache().clear(); }

void AudioClip::releaseAllSamples() {
    // Null entries are clips that failed to load.
    for (auto& [path, clip] : cache())
        if (clip) clip->releaseSamples();
}

AudioClip::AudioClip(std::string path, std::string file, float length)
    : path_(std::move(path)), file_(std::move(file)), length_(length) {}

AudioClip::~AudioClip() { releaseSamples(); }

Mix_Chunk* AudioClip::chunk() {
    // A failed decode is remembered so that it warns once. Under another backend nothing is tried
    // or recorded, so a later switch to Mixer can still load.
    if (chunk_ || chunkFailed_ || AudioSystem::instance().backend() != AudioSystem::Backend::Mixer) return chunk_;
    chunk_ = Mix_LoadWAV(file_.c_str());
    if (!chunk_) {
        chunkFailed_ = true;
        Log::warning("Audio clip \"" + path_ + "\": cannot decode " + file_ + ": " + Mix_GetError());
    }
    return chunk_;
}

// Pointers handed out by chunk() are invalid after this. Clearing chunkFailed_ gives a file that
// failed to decode another try.
void AudioClip::releaseSamples() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    chunkFailed_ = false;
}

}  // namespace douse
