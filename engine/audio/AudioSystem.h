#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/RuntimeSystem.h"

namespace douse {

// The sound output: the SDL mixer when a device opens, otherwise a silent backend. Both keep
// the same book of voices (what plays, where, paused or not, for how long), advanced by real
// (unscaled) frame time, so game logic sees the same state with or without a sound card.
// Channel 0 is reserved for the one music track; effects take the free channels 1..16 and,
// when all are busy, the oldest non-looping effect gives way.
//
// open() picks the backend; the first play opens it if nobody did. Register the instance with
// the runtime so it pauses sound while the application is in the background.
class AudioSystem : public RuntimeSystem {
public:
    enum class Backend { Closed, Mixer, Silent };
    using VoiceId = uint32_t;  // 0: none

    static constexpr int kMusicChannel = 0;
    static constexpr int kEffectChannels = 16;

    static AudioSystem& instance();
    ~AudioSystem() override;

    // Opens the mixer, or the silent backend when silent is asked, when SDL_AUDIODRIVER is
    // "dummy" or when the device does not open (logged). Does nothing when already open.
    void open(bool silent = false);
    void close();
    Backend backend() const { return backend_; }
    // Seconds of sound in a WAV or Ogg Vorbis file, as the mixer decodes it (opening the
    // backend if nobody did); negative when the file cannot be read.
    double fileLength(const std::string& file);
    bool isSilent() const { return backend_ != Backend::Mixer; }

    // Starts a clip; music replaces the current music track and always loops.
    VoiceId play(const AudioClipPtr& clip, float volume, bool loop, bool music = false);
    void stop(VoiceId voice);
    void pause(VoiceId voice);
    void resume(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    // Playing and not paused (a paused voice is not playing, as a paused source is not).
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    // Seconds into the clip (within the current loop for looping voices); 0 for a dead voice.
    double position(VoiceId voice) const;
    int channel(VoiceId voice) const;  // -1 for a dead voice
    AudioClipPtr clip(VoiceId voice) const;
    VoiceId musicVoice() const;
    int activeVoiceCount() const;  // playing or paused
    void stopAll();

    // Scales every voice (the game's sound setting), 0..1.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    void applicationPause(bool paused) override;

private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
        int channel = -1;
        double basePosition = 0.0;  // seconds played before resumedAt
        double resumedAt = 0.0;     // clock when it last started running
        bool paused = false;        // by the game
        bool held = false;          // by the application going to the background
    };

    AudioSystem() = default;
    void openSilent();
    bool openMixer();
    double now() const;
    double rawPosition(const Voice& v) const;
    bool alive(const Voice& v) const;
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void freeze(Voice& v);
    void prune();
    int takeChannel();
    void applyVolume(const Voice& v);
    void halt(Voice& v);

    Backend backend_ = Backend::Closed;
    bool mixerOpen_ = false;  // also on the silent backend, for clip lengths
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1.0f;
    bool appPaused_ = false;
    mutable double lastClock_ = 0.0;
    mutable double clockBase_ = 0.0;  // keeps the clock rising across runtime restarts
};

}  // namespace douse
