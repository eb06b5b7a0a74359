#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace douse {

// Plays sounds from its object. One main clip (play, pause, unPause, stop, isPlaying) plus any
// number of overlapping one-shots, each on its own mixer channel. In music mode the main clip
// is the game's single music track: it loops, and starting another music source replaces it.
// Volume and mute changes are applied every frame; disabling the source stops its sounds.
// playOnAwake plays the clip each time the source is enabled.
class AudioSource : public Component {
public:
    std::string clipPath;  // resource path, e.g. "Audio/splash"; loaded on first use
    float volume = 1.0f;   // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool music = false;

    void setClip(const std::string& path);
    void setClip(AudioClipPtr clip);
    AudioClipPtr clip() const;

    // Plays the clip from the start, or resumes it when paused.
    void play();
    void stop();  // the main clip and the one-shots
    void pause();
    void unPause();  // resumes at the paused position
    bool isPlaying() const;  // the main clip, not paused
    bool isPaused() const;
    double time() const;  // seconds into the main clip

    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void playOneShot(const std::string& path, float volumeScale = 1.0f);
    int playingOneShotCount() const;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    struct OneShot {
        AudioSystem::VoiceId voice;
        float volumeScale;
    };
    float level() const { return mute ? 0.0f : volume; }
    void pruneOneShots();

    mutable AudioClipPtr clip_;
    mutable std::string loadedPath_;
    AudioSystem::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool playedSinceEnable_ = false;
    bool warnedNoClip_ = false;
};

}  // namespace douse
