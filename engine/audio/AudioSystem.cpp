/*
 * Keeps a table of voices whose progress is computed from a clock, and mirrors each change to
 * SDL_mixer channels when the Mixer backend is active. Whether a voice has ended is decided by its
 * clip's length against that clock, not by asking the mixer, so both backends agree. Ended voices
 * may linger in the table: find() hides them, and prune() removes them before a new sound needs a
 * channel. Pausing by the game and holding by the application are separate flags, and a voice
 * advances only when neither is set.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace douse {

AudioSystem& AudioSystem::instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem() { close(); }

void AudioSystem::open(bool silent) {
    if (backend_ != Backend::Closed) return;
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (silent || (driver && std::string(driver) == "dummy")) {
        Log::info("Sound: silent backend");
        openSilent();
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("Sound off: cannot start SDL audio: ") + SDL_GetError());
        openSilent();
        return;
    }
    if (!openMixer()) {
        Log::warning(std::string("Sound off: cannot open the audio device: ") + Mix_GetError());
        // SDL counts subsystem starts, so this one must be undone before openSilent() starts audio
        // again; otherwise the real driver would stay in use.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openSilent();
        return;
    }
    // One channel for music plus 16 effects makes 17, numbered 0 to 16.
    Mix_AllocateChannels(kEffectChannels + 1);
    Mix_ReserveChannels(1);  // the music channel never plays effects
    backend_ = Backend::Mixer;
}

// Silent, the mixer still opens, on SDL's dummy driver that plays to nowhere: clip lengths come
// from the mixer's own decoders either way, so a run with a sound card and one without see the
// same clip lengths.
void AudioSystem::openSilent() {
    // Set before anything can fail, so the backend ends up Silent even without a mixer, and voices
    // can still be booked.
    backend_ = Backend::Silent;
    // The override priority beats the environment variable. The hint is reset right after the
    // start so that it does not affect a later open().
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started && openMixer()) return;
    Log::warning(std::string("Sound: cannot open the mixer without a device: ") + SDL_GetError() +
                 "; no clip can be loaded");
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::openMixer() {
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        return false;
    }
    mixerOpen_ = true;
    return true;
}

void AudioSystem::close() {
    // Must run while backend_ is still Mixer, because halt() does not touch the channels
    // otherwise. Samples are then freed before the mixer that decoded them closes.
    stopAll();
    if (mixerOpen_) {
        if (backend_ == Backend::Mixer) AudioClip::releaseAllSamples();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerOpen_ = false;
    }
    backend_ = Backend::Closed;
}

double AudioSystem::fileLength(const std::string& file) {
    if (backend_ == Backend::Closed) open();
    if (!mixerOpen_) return -1.0;
    // Loaded only to ask its duration and freed at once; the music track itself plays as a chunk
    // on channel 0.
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) return -1.0;
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

double AudioSystem::now() const {
    double t = Time::unscaledTime();
    // If the time drops from 10 to 0.5, the base grows by 9.5 and the result stays at 10, so
    // running voices neither jump back nor stall.
    if (t < lastClock_) clockBase_ += lastClock_ - t;  // a new runtime reset the time: carry on
    lastClock_ = t;
    return clockBase_ + t;
}

double AudioSystem::rawPosition(const Voice& v) const {
    bool running = !v.paused && !v.held;
    return v.basePosition + (running ? std::max(0.0, now() - v.resumedAt) : 0.0);
}

// Looping voices live until stopped. A paused voice stays alive too, since its position no longer
// grows.
bool AudioSystem::alive(const Voice& v) const { return v.loop || rawPosition(v) < v.clip->length(); }

AudioSystem::Voice* AudioSystem::find(VoiceId id) {
    auto it = voices_.find(id);
    return it != voices_.end() && alive(it->second) ? &it->second : nullptr;
}

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && alive(it->second) ? &it->second : nullptr;
}

// Every change of paused/held restarts the running clock from the position reached so far.
void AudioSystem::freeze(Voice& v) {
    // Call this before changing paused or held, as rawPosition() reads them to decide whether time
    // has been running. The position must also be taken before resumedAt moves, or the time since
    // the last resume would be lost.
    v.basePosition = rawPosition(v);
    v.resumedAt = now();
}

void AudioSystem::halt(Voice& v) {
    if (backend_ == Backend::Mixer && v.channel >= 0) Mix_HaltChannel(v.channel);
}

void AudioSystem::prune() {
    for (auto it = voices_.begin(); it != voices_.end();)
        if (alive(it->second)) {
            ++it;
        } else {
            halt(it->second);
            it = voices_.erase(it);
        }
}

int AudioSystem::takeChannel() {
    bool busy[kEffectChannels + 1] = {};
    // Indexing is valid because play() gives up on a voice with channel -1 before storing it.
    for (auto& [id, v] : voices_) busy[v.channel] = true;
    for (int c = 1; c <= kEffectChannels; ++c)
        if (!busy[c]) return c;
    // All taken: the oldest effect that ends by itself gives way.
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->second.channel != kMusicChannel && !it->second.loop) {
            int c = it->second.channel;
            halt(it->second);
            voices_.erase(it);
            return c;
        }
    return -1;
}

void AudioSystem::applyVolume(const Voice& v) {
    if (backend_ != Backend::Mixer) return;
    // Clamping covers products above 1, such as a one-shot scaled up. A voice at 0.5 under a
    // master of 0.5 gives 0.25, which is 32 of the mixer's 128.
    float level = std::clamp(v.volume * masterVolume_, 0.0f, 1.0f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

AudioSystem::VoiceId AudioSystem::play(const AudioClipPtr& clip, float volume, bool loop, bool music) {
    if (!clip) return 0;
    if (backend_ == Backend::Closed) open();
    // Ended voices must go before a channel is chosen, both to free their channels and so that a
    // later prune cannot halt a new sound on a reused one.
    prune();
    Voice v;
    v.clip = clip;
    v.volume = volume;
    v.loop = loop || music;
    // A sound started in the background waits at position 0 until the application returns.
    v.held = appPaused_;
    v.resumedAt = now();
    if (music) {
        if (VoiceId old = musicVoice()) stop(old);
        v.channel = kMusicChannel;
    } else {
        v.channel = takeChannel();
        if (v.channel < 0) {
            Log::warning("Sound: no free channel for \"" + clip->path() + "\"");
            return 0;
        }
    }
    if (backend_ == Backend::Mixer)
        if (Mix_Chunk* chunk = clip->chunk()) {
            // A mixer channel keeps the volume of its previous sound, so the new one is set before
            // playback begins.
            applyVolume(v);
            Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0);
            if (v.held) Mix_Pause(v.channel);
        }
    VoiceId id = nextId_++;
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioSystem::stop(VoiceId id) {
    // Searches the table directly rather than through find(), so ended voices are removed as well.
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    halt(it->second);
    voices_.erase(it);
}

void AudioSystem::pause(VoiceId id) {
    Voice* v = find(id);
    if (!v || v->paused) return;
    freeze(*v);
    v->paused = true;
    if (backend_ == Backend::Mixer) Mix_Pause(v->channel);
}

void AudioSystem::resume(VoiceId id) {
    Voice* v = find(id);
    if (!v || !v->paused) return;
    freeze(*v);
    v->paused = false;
    // While the application is in the background the channel stays paused; applicationPause(false)
    // resumes it later.
    if (backend_ == Backend::Mixer && !v->held) Mix_Resume(v->channel);
}

void AudioSystem::setVolume(VoiceId id, float volume) {
    Voice* v = find(id);
    // AudioSource calls this every frame, so an unchanged volume costs no mixer call.
    if (!v || v->volume == volume) return;
    v->volume = volume;
    applyVolume(*v);
}

bool AudioSystem::isPlaying(VoiceId id) const {
    const Voice* v = find(id);
    return v && !v->paused;
}

bool AudioSystem::isPaused(VoiceId id) const {
    const Voice* v = find(id);
    return v && v->paused;
}

double AudioSystem::position(VoiceId id) const {
    const Voice* v = find(id);
    if (!v) return 0.0;
    double p = rawPosition(*v), length = v->clip->length();
    // Five seconds into a looping 2-second clip reads as 1. The length test avoids fmod by zero,
    // which gives NaN.
    return v->loop && length > 0.0 ? std::fmod(p, length) : std::min(p, length);
}

int AudioSystem::channel(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->channel : -1;
}

AudioClipPtr AudioSystem::clip(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->clip : nullptr;
}

AudioSystem::VoiceId AudioSystem::musicVoice() const {
    for (auto& [id, v] : voices_)
        if (v.channel == kMusicChannel && alive(v)) return id;
    return 0;
}

int AudioSystem::activeVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](auto& e) { return alive(e.second); }));
}

void AudioSystem::stopAll() {
    for (auto& [id, v] : voices_) halt(v);
    voices_.clear();
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, v] : voices_) applyVolume(v);
}

void AudioSystem::applicationPause(bool paused) {
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    prune();
    for (auto& [id, v] : voices_) {
        // Frozen before held changes, for voices in either state. Those the game paused keep their
        // position, and their channels are left alone, so returning to the foreground does not
        // restart them.
        freeze(v);
        v.held = paused;
        if (backend_ != Backend::Mixer || v.paused) continue;
        if (paused) Mix_Pause(v.channel);
        else Mix_Resume(v.channel);
    }
}

}  // namespace douse
