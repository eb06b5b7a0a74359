/*
 * Exercises the sound manager against a temporary content folder holding three silent WAV files,
 * then checks the clips of the built content. The fixture points the shared resource root at that
 * folder and adds the one audio system to its own runtime, so playback positions advance only as a
 * test runs frames. Tests fetch the manager through Instance() after that setup, then compare its
 * cache, one-shot count and music position with values worked out from the frames run. Preferences
 * live in a second temporary folder, which keeps the effects switch local to a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

// Silent 16-bit mono PCM at 8 kHz: the loader only needs its length.
void writeWav(const std::filesystem::path& file, double seconds) {
    // Writes the low byte first, as WAV headers require, whatever the host's byte order: 8000
    // (0x1f40) in 4 bytes goes out as 40 1f 00 00.
    auto le = [](std::ofstream& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // The cast drops any part sample before doubling, so the byte count stays even: 0.5 s gives
    // 4000 samples and 8000 bytes.
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte prefix: the header is 44 bytes, hence 36 plus the
    // samples.
    le(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample. The rate fields must agree with the 2-byte mono samples
    // written below.
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, rate, 4);
    le(out, rate * 2, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out.write("data", 4);
    le(out, bytes, 4);
    out << std::string(bytes, '\0');
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content.path() / "Audio");
        writeWav(content / "Audio/boom.wav", 0.5);
        writeWav(content / "Audio/star.wav", 0.5);
        writeWav(content / "Audio/bg_gameplay.wav", 4.0);
        AudioClip::setResourceRoot(content.path().string());
        AudioSystem::instance().open(true);
        AudioSystem::instance().stopAll();
        runtime.addSystem(&AudioSystem::instance());
    }
    // The audio system and resource root outlive the fixture, so playback is stopped and the root
    // moved off the temporary folder before the members are destroyed.
    void TearDown() override {
        AudioSystem::instance().stopAll();
        AudioClip::setResourceRoot("content");
    }
    // A quarter second is exact in binary, so the summed positions can be compared without
    // rounding: four frames are exactly 1 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(0.25);
    }

    // Declaration order matters: prefs is built from data's path, so data must come first.
    test::TempDir content{"sound"};
    test::TempDir data{"sound-prefs"};
    PreferenceStore prefs{data.path()};
    Runtime runtime;
};

TEST_F(SoundManagerTest, IsOneKeptObjectWithAnEffectsAndAMusicSource) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(sound->gameObject()->name(), "SoundManager");
    EXPECT_EQ(sound->gameObject()->scene(), &runtime.scenes().persistentScene());
    auto sources = sound->gameObject()->getComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], sound->audioSource);
    EXPECT_EQ(sources[1], sound->bgAudioSource);
    EXPECT_TRUE(sound->soundCache.empty());
    EXPECT_EQ(GameObject::find("SoundManager"), sound->gameObject());
}

TEST_F(SoundManagerTest, WithEffectsOffNothingIsPlayedOrLoaded) {
    SoundManager* sound = SoundManager::Instance();
    PrefManager::setSoundEnable(false);
    sound->playSound(Sound::boom);
    EXPECT_TRUE(sound->soundCache.empty());
    EXPECT_EQ(sound->audioSource->playingOneShotCount(), 0);

    PrefManager::setSoundEnable(true);  // read at every call
    sound->playSound(Sound::boom);
    // Checked before the subscript below, which on a standard map would itself add a missing
    // entry.
    ASSERT_EQ(sound->soundCache.size(), 1u);
    EXPECT_NE(sound->soundCache[Sound::boom], nullptr);
    EXPECT_EQ(sound->audioSource->playingOneShotCount(), 1);
}

TEST_F(SoundManagerTest, EffectsLoadOnceOverlapAndAMissingClipIsCachedEmpty) {
    SoundManager* sound = SoundManager::Instance();
    sound->playSound(Sound::boom);
    sound->playSound(Sound::star);  // same frame: both sound
    EXPECT_EQ(sound->audioSource->playingOneShotCount(), 2);
    const AudioClipPtr boom = sound->soundCache[Sound::boom];
    sound->playSound(Sound::boom);
    EXPECT_EQ(sound->soundCache[Sound::boom], boom);
    // No frame has run since the first effect, so none of the three has had time to finish.
    EXPECT_EQ(sound->audioSource->playingOneShotCount(), 3);

    test::LogCapture log;
    sound->playSound(Sound::Catapult);  // no Audio/Catapult here
    sound->playSound(Sound::Catapult);
    ASSERT_TRUE(sound->soundCache.contains(Sound::Catapult));
    EXPECT_EQ(sound->soundCache[Sound::Catapult], nullptr);
    // Two requests give one warning: the null entry counts as cached, so the second call does not
    // try to load again.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Audio/Catapult"));
    EXPECT_EQ(sound->audioSource->playingOneShotCount(), 3);
}

TEST_F(SoundManagerTest, PlayBgDoesNotRestartPlayingMusic) {
    SoundManager* sound = SoundManager::Instance();
    sound->playBg();
    frames(3);
    EXPECT_TRUE(sound->bgAudioSource->isPlaying());
    EXPECT_EQ(sound->bgAudioSource->clip(), sound->getBgClip());
    EXPECT_TRUE(sound->bgAudioSource->loop);
    EXPECT_DOUBLE_EQ(sound->bgAudioSource->time(), 0.75);
    sound->playBg();
    frames(1);
    EXPECT_DOUBLE_EQ(sound->bgAudioSource->time(), 1.0);
    // 3 + 1 + 14 frames make 4.5 s, which wraps past the 4 s end to 0.5 s.
    frames(14);  // 4.5 s of a 4 s track: it loops
    EXPECT_TRUE(sound->bgAudioSource->isPlaying());
    EXPECT_DOUBLE_EQ(sound->bgAudioSource->time(), 0.5);
}

TEST_F(SoundManagerTest, PauseResumeKeepsThePositionAndPlayBgAfterPauseOrStopStartsOver) {
    SoundManager* sound = SoundManager::Instance();
    sound->playBg();
    frames(4);
    sound->bgPause();
    // These four frames must not count: the position stays at 1.0 s, and one frame after resuming
    // makes it 1.25 s.
    frames(4);
    EXPECT_FALSE(sound->bgAudioSource->isPlaying());
    sound->bgResume();
    frames(1);
    EXPECT_DOUBLE_EQ(sound->bgAudioSource->time(), 1.25);

    sound->bgPause();
    sound->playBg();  // paused is not playing: from the beginning
    frames(1);
    // Resuming instead of restarting would give 1.5 s here.
    EXPECT_DOUBLE_EQ(sound->bgAudioSource->time(), 0.25);

    sound->stopBg();
    EXPECT_FALSE(sound->bgAudioSource->isPlaying());
    sound->playBg();
    frames(2);
    EXPECT_DOUBLE_EQ(sound->bgAudioSource->time(), 0.5);
}

TEST_F(SoundManagerTest, TheMusicIgnoresTheEffectsSwitch) {
    // The music switch is the callers' to test; the effects switch does not touch music.
    PrefManager::setSoundEnable(false);
    SoundManager::Instance()->playBg();
    EXPECT_TRUE(SoundManager::Instance()->bgAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, AMissingBackgroundTrackPlaysNothing) {
    std::filesystem::remove(content / "Audio/bg_gameplay.wav");
    // Clearing after the removal keeps a clip loaded earlier from standing in for the deleted
    // file.
    AudioClip::clearCache();
    SoundManager* sound = SoundManager::Instance();
    sound->playBg();
    EXPECT_FALSE(sound->bgAudioSource->isPlaying());
    EXPECT_EQ(sound->bg_gameplay, nullptr);

    writeWav(content / "Audio/bg_gameplay.wav", 2.0);  // tried again on the next call
    AudioClip::clearCache();
    sound->playBg();
    EXPECT_TRUE(sound->bgAudioSource->isPlaying());
    EXPECT_NE(sound->bg_gameplay, nullptr);
}

TEST_F(SoundManagerTest, EveryEffectHasItsClipName) {
    // Listed in enumerator order, because the loop casts its index to Sound. The loop runs to
    // kSoundCount, so a new effect needs its name here at the matching position.
    const char* expected[] = {"boom",     "button", "jumpinwater", "star",     "ballon", "popup",  "characterunlock",
                              "freeprize", "coins", "hints",       "rewardx3", "rain",   "redClick", "win",
                              "fail",     "bubble", "spring",      "Switch",   "Catapult", "glass"};
    for (int i = 0; i < kSoundCount; ++i) EXPECT_STREQ(soundName(static_cast<Sound>(i)), expected[i]) << i;
    // One past the last effect yields an empty string rather than a null pointer.
    EXPECT_STREQ(soundName(static_cast<Sound>(kSoundCount)), "");
}

}  // namespace

namespace {

// The shipped recipes: one clip per effect and the background loop, all built.
TEST(SoundContent, EveryEffectAndTheMusicIsBuilt) {
    // Capturing starts before the first load, so the zero-warning check at the end covers the
    // effects and the music alike.
    test::LogCapture log;
    AudioClip::setResourceRoot(DOUSE_BUILT_CONTENT);
    for (int i = 0; i < kSoundCount; ++i) {
        const std::string path = std::string("Audio/") + soundName(static_cast<Sound>(i));
        AudioClipPtr clip = AudioClip::load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.02f) << path;
        EXPECT_LT(clip->length(), 3.0f) << path;  // effects are short
    }
    AudioClipPtr music = AudioClip::load(SoundManager::kBgClipPath);
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 8.0f);
    EXPECT_LE(music->length(), 20.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    AudioClip::setResourceRoot("content");
}

}  // namespace
