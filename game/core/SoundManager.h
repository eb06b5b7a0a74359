#pragma once
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Sound.h"

namespace douse {

class AudioSource;

// The one place that plays audio: effects on one channel, the looping background music on a
// second. Lives on the kept scene object "SoundManager", made on first use of Instance().
// Effects obey the player's effects switch, read at every playSound; the music switch is the
// callers' business (they call playBg or stopBg themselves).
class SoundManager : public Component {
public:
    // The instance; creates the object and its two audio sources on first use (and again if the
    // object was ever destroyed, e.g. by a runtime being torn down in tests).
    static SoundManager* Instance();
    // The instance if one exists, without making one.
    static SoundManager* existingInstance();

    // Plays an effect once, if effects are on. A clip is loaded on its first play only.
    void playSound(Sound sound);
    // Loops the background track; does not restart it while it is already playing.
    void playBg();
    void stopBg();
    void bgPause();   // keeps the position
    void bgResume();  // continues from the paused position
    // The background clip, loaded on first need; a failed load is tried again next call.
    AudioClipPtr getBgClip();

    void onDestroy() override;

    AudioSource* audioSource = nullptr;    // effects
    AudioSource* bgAudioSource = nullptr;  // music
    // One entry per effect played so far; an entry is never replaced and may hold a null clip
    // (missing resource), which is then not looked up again.
    std::map<Sound, AudioClipPtr> soundCache;
    AudioClipPtr bg_gameplay;

    static constexpr const char* kObjectName = "SoundManager";
    static constexpr const char* kBgClipPath = "Audio/bg_gameplay";

private:
    static Ref<SoundManager> instance_;
};

}  // namespace douse
