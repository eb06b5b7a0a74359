/*
 * Turns the component's settings into voices of the shared AudioSystem and keeps only their ids:
 * one for the main clip and a list for one-shots. The clip is loaded lazily through clip(), which
 * play() and the automatic start both use. Enabling or the first frame may start the sound,
 * update() carries volume changes to the running voices, and disabling stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace douse {

void AudioSource::setClip(const std::string& path) {
    // Returns early only while a clip is held. If clipPath was edited directly beforehand,
    // loadedPath_ still differs and clip() reloads.
    if (path == clipPath && clip_) return;
    clipPath = path;
    clip_ = nullptr;
    loadedPath_.clear();
}

void AudioSource::setClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    // Reads the path from clip_, since the parameter is empty after the move. Matching loadedPath_
    // to it stops clip() from loading the file again.
    clipPath = clip_ ? clip_->path() : std::string{};
    loadedPath_ = clipPath;
}

AudioClipPtr AudioSource::clip() const {
    // Notices direct edits of clipPath by comparing it with the path last loaded. A named clip
    // that failed to load is tried again on each call.
    if (loadedPath_ != clipPath || (!clip_ && !clipPath.empty())) {
        loadedPath_ = clipPath;
        clip_ = clipPath.empty() ? nullptr : AudioClip::load(clipPath);
    }
    return clip_;
}

void AudioSource::play() {
    // Set before any return, so start() does not restart a sound the game began between enabling
    // and the first frame.
    playedSinceEnable_ = true;
    AudioSystem& audio = AudioSystem::instance();
    // A paused voice carries on with the clip it started with, even if another has been set since.
    if (audio.isPaused(voice_)) {
        audio.resume(voice_);
        return;
    }
    audio.stop(voice_);
    voice_ = 0;
    AudioClipPtr c = clip();
    if (!c) {
        // A missing file was already reported by the loader.
        if (clipPath.empty() && !warnedNoClip_) {
            warnedNoClip_ = true;
            Log::warning("AudioSource on " + (gameObject() ? gameObject()->path() : std::string("?")) +
                         " has no clip to play");
        }
        return;
    }
    voice_ = audio.play(c, level(), loop, music);
}

void AudioSource::stop() {
    AudioSystem& audio = AudioSystem::instance();
    audio.stop(voice_);
    voice_ = 0;
    for (const OneShot& shot : oneShots_) audio.stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::pause() {
    AudioSystem& audio = AudioSystem::instance();
    audio.pause(voice_);
    for (const OneShot& shot : oneShots_) audio.pause(shot.voice);
}

void AudioSource::unPause() {
    AudioSystem& audio = AudioSystem::instance();
    audio.resume(voice_);
    for (const OneShot& shot : oneShots_) audio.resume(shot.voice);
}

bool AudioSource::isPlaying() const { return AudioSystem::instance().isPlaying(voice_); }
bool AudioSource::isPaused() const { return AudioSystem::instance().isPaused(voice_); }
double AudioSource::time() const { return AudioSystem::instance().position(voice_); }

void AudioSource::playOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot) return;
    pruneOneShots();
    // An id of 0 means nothing started, so nothing is stored. The scale is kept because update()
    // needs it again: volume 0.8 with scale 0.5 plays at 0.4.
    if (AudioSystem::VoiceId id = AudioSystem::instance().play(shot, level() * volumeScale, false))
        oneShots_.push_back({id, volumeScale});
}

void AudioSource::playOneShot(const std::string& path, float volumeScale) {
    playOneShot(AudioClip::load(path), volumeScale);
}

int AudioSource::playingOneShotCount() const {
    AudioSystem& audio = AudioSystem::instance();
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const OneShot& s) { return audio.isPlaying(s.voice); }));
}

void AudioSource::pruneOneShots() {
    AudioSystem& audio = AudioSystem::instance();
    // Both tests are needed: a paused voice does not count as playing, yet must stay in the list
    // for unPause().
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.isPlaying(s.voice) && !audio.isPaused(s.voice); });
}

void AudioSource::onEnable() {
    playedSinceEnable_ = false;
    // Asking for the clip first avoids play()'s warning on a source that has none yet.
    if (playOnAwake && clip()) play();
}

void AudioSource::start() {
    // Covers a clip assigned after the source was enabled but before its first frame.
    if (playOnAwake && !playedSinceEnable_ && clip()) play();
}

void AudioSource::update() {
    AudioSystem& audio = AudioSystem::instance();
    audio.setVolume(voice_, level());
    pruneOneShots();
    for (const OneShot& shot : oneShots_) audio.setVolume(shot.voice, level() * shot.volumeScale);
}

void AudioSource::onDisable() { stop(); }

}  // namespace douse
