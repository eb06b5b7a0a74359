/*
 * Creates the audio object on demand and plays effects and music through its two separate sources,
 * so stopping or pausing the music leaves effects alone. playSound fills a cache of clips as
 * effects are first used, while playBg works with the single clip from getBgClip.
 */
#include "game/core/SoundManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/core/PrefManager.h"

namespace douse {

Ref<SoundManager> SoundManager::instance_;

SoundManager* SoundManager::Instance() {
    // A manager whose destruction has begun counts as gone, so a fresh one is built in its place.
    if (SoundManager* existing = instance_.get(); existing && !existing->isDestroying()) return existing;
    GameObject* object = GameObject::create(kObjectName);
    GameObject::dontDestroyOnLoad(object);
    auto* manager = object->addComponent<SoundManager>();
    instance_ = Ref<SoundManager>(manager);
    // Neither source plays anything by itself: clips are set by the calls below.
    manager->audioSource = object->addComponent<AudioSource>();
    manager->audioSource->playOnAwake = false;
    manager->bgAudioSource = object->addComponent<AudioSource>();
    manager->bgAudioSource->playOnAwake = false;
    manager->bgAudioSource->music = true;
    return manager;
}

SoundManager* SoundManager::existingInstance() { return instance_.get(); }

void SoundManager::playSound(Sound sound) {
    if (!PrefManager::isSoundEnable()) return;
    auto entry = soundCache.find(sound);
    if (entry == soundCache.end())
        entry = soundCache.emplace(sound, AudioClip::load(std::string("Audio/") + soundName(sound))).first;
    if (entry->second) audioSource->playOneShot(entry->second);
}

void SoundManager::playBg() {
    AudioClipPtr clip = getBgClip();
    if (bgAudioSource->isPlaying() && bgAudioSource->clip() == clip) return;
    bgAudioSource->stop();
    bgAudioSource->setClip(clip);
    bgAudioSource->loop = true;
    // After a failed load the clip is null and the source stays stopped.
    if (clip) bgAudioSource->play();
}

void SoundManager::stopBg() { bgAudioSource->stop(); }

void SoundManager::bgPause() { bgAudioSource->pause(); }

void SoundManager::bgResume() { bgAudioSource->unPause(); }

AudioClipPtr SoundManager::getBgClip() {
    if (!bg_gameplay) bg_gameplay = AudioClip::load(kBgClipPath);
    return bg_gameplay;
}

void SoundManager::onDestroy() {
    // The check matters when Instance() has already made a replacement: the old manager's late
    // onDestroy must not clear the reference to the new one.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace douse
