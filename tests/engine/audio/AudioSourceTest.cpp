/*
 * Plays clips through audio sources on a silent audio system and checks positions, channels and
 * warnings, then compares the built sound files with SDL's own reader. The fixture puts short
 * clips into a temporary folder, points the clip loader there and adds the shared audio system to
 * the runtime, so that frames move playback forward. The audio system and the resource root
 * outlive a test, so voices are stopped before and after it and the root is set back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "tests/support/TestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

// Writes the low byte first whatever the host's byte order, as WAV requires: 8000 is 0x1F40 and
// goes out as 40 1F 00 00.
void putLittleEndian(std::ofstream& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Silence as 16-bit mono PCM at 8 kHz: enough for the loader to read a length.
void writeWav(const std::filesystem::path& file, double seconds) {
    // 2 s gives 16000 samples and 32000 bytes. A fraction of a sample is cut off.
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36, and the samples come on top.
    putLittleEndian(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, rate, 4);
    // Bytes per second, bytes per sample frame and bits per sample follow each other here and have
    // to agree with 16-bit mono.
    putLittleEndian(out, rate * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    out.write("data", 4);
    putLittleEndian(out, bytes, 4);
    out << std::string(bytes, '\0');
}

class AudioSourceTest : public ::testing::Test {
protected:
    test::TempDir temp{"audio"};
    void SetUp() override {
        dir = temp.path();
        std::filesystem::create_directories(dir / "Audio");
        writeWav(dir / "Audio/long.wav", 2.0);
        writeWav(dir / "Audio/shot.wav", 0.5);
        writeWav(dir / "Audio/theme.wav", 1.0);
        // A real Vorbis stream (sox -n -r 22050 -c 1 synth 1.5 sine 440): 1.5 s.
        std::filesystem::copy_file(std::filesystem::path(DOUSE_TEST_FIXTURES) / "audio/tone-1.5s.ogg", dir / "Audio/rain.ogg");
        AudioClip::setResourceRoot(dir.string());
        // In silent mode positions follow the time steps of the frames, which lets tests compare
        // them exactly.
        AudioSystem::instance().open(true);
        // Voices left over in the shared system would hold channels and upset the voice counts.
        AudioSystem::instance().stopAll();
        runtime.addSystem(&AudioSystem::instance());
        sink = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink writes to this fixture's warnings, so it goes before the fixture does.
        Log::removeSink(sink);
        AudioSystem::instance().stopAll();
        AudioClip::setResourceRoot("content");
    }

    // playOnAwake is switched off, so playback starts where a test calls play.
    AudioSource* makeSource(const std::string& clip) {
        auto* source = GameObject::create("speaker")->addComponent<AudioSource>();
        source->playOnAwake = false;
        source->setClip(clip);
        return source;
    }
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }

    Runtime runtime;
    std::filesystem::path dir;
    int sink = 0;
    std::vector<std::string> warnings;
};

// Both formats are found by the same kind of path, without an extension. Equal pointers show that
// a second load returns the clip already loaded.
TEST_F(AudioSourceTest, ClipsAreLoadedOnceWithTheirLengths) {
    EXPECT_TRUE(AudioSystem::instance().isSilent());
    AudioClipPtr wav = AudioClip::load("Audio/long");
    ASSERT_NE(wav, nullptr);
    EXPECT_FLOAT_EQ(wav->length(), 2.0f);
    EXPECT_EQ(AudioClip::load("Audio/long"), wav);
    AudioClipPtr ogg = AudioClip::load("Audio/rain");
    ASSERT_NE(ogg, nullptr);
    EXPECT_FLOAT_EQ(ogg->length(), 1.5f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndUnPauseResumesFromIt) {
    AudioSource* s = makeSource("Audio/long");
    s->play();
    EXPECT_TRUE(s->isPlaying());
    frames(2);
    EXPECT_DOUBLE_EQ(s->time(), 0.5);

    s->pause();
    frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    EXPECT_DOUBLE_EQ(s->time(), 0.5);

    s->unPause();
    frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_DOUBLE_EQ(s->time(), 0.75);

    // No frame runs between the two calls, so the position is still 0.75 and the next frame brings
    // it to 1.
    s->pause();
    s->play();  // on a paused source, play resumes too
    frames(1);
    EXPECT_DOUBLE_EQ(s->time(), 1.0);
    // 1 s plus four times 0.25 s reaches the end exactly. A finished source reports 0 instead of
    // staying at 2.
    frames(4);  // past the 2 s clip, which does not loop
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0);

    s->play();  // from the start again
    frames(1);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

// The first shot lasts from 0 to 0.5 s and the second from 0.25 to 0.75 s, so they overlap for one
// frame and end one frame apart while the source's own clip plays on.
TEST_F(AudioSourceTest, OneShotsOverlapOnTheirOwnChannels) {
    AudioSource* s = makeSource("Audio/long");
    s->play();
    s->playOneShot("Audio/shot");
    frames(1);
    s->playOneShot("Audio/shot", 0.5f);
    EXPECT_EQ(s->playingOneShotCount(), 2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(AudioSystem::instance().activeVoiceCount(), 3);
    frames(1);
    EXPECT_EQ(s->playingOneShotCount(), 1);  // the first 0.5 s shot ended
    frames(1);
    EXPECT_EQ(s->playingOneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());

    // Every voice sits on its own channel; past the last one the oldest effect gives way.
    AudioSystem& audio = AudioSystem::instance();
    AudioClipPtr shot = AudioClip::load("Audio/shot");
    std::vector<AudioSystem::VoiceId> voices;
    // The source's clip still holds an effect channel, so this loop asks for one voice more than
    // there are channels and something has to be dropped.
    for (int i = 0; i < AudioSystem::kEffectChannels; ++i) voices.push_back(audio.play(shot, 1.0f, false));
    std::vector<int> channels;
    for (auto v : voices)
        if (audio.isPlaying(v)) channels.push_back(audio.channel(v));
    // Sorting puts equal channels next to each other, which is what adjacent_find looks for.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(std::adjacent_find(channels.begin(), channels.end()), channels.end());
    EXPECT_EQ(channels.size(), static_cast<size_t>(AudioSystem::kEffectChannels));
    EXPECT_FALSE(s->isPlaying());  // the oldest effect, the source's own clip, gave way
    EXPECT_EQ(std::count(channels.begin(), channels.end(), AudioSystem::kMusicChannel), 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioSourceTest, MusicLoopsPausesInPlaceAndIsReplacedByTheNextTrack) {
    AudioSource* theme = makeSource("Audio/theme");
    theme->music = true;
    theme->play();
    // The loop flag is not set, yet music wraps: 1.25 - 1 = 0.25.
    frames(5);  // 1.25 s of a 1 s track
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_DOUBLE_EQ(theme->time(), 0.25);
    EXPECT_EQ(AudioSystem::instance().channel(AudioSystem::instance().musicVoice()), AudioSystem::kMusicChannel);

    theme->pause();
    // The three paused frames add nothing; the one after unPause takes 0.25 to 0.5.
    frames(3);
    theme->unPause();
    frames(1);
    EXPECT_DOUBLE_EQ(theme->time(), 0.5);

    AudioSource* other = makeSource("Audio/long");
    other->music = true;
    // Starting a second music source ends the first, although nothing calls stop on it.
    other->play();
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    // In a 2 s track, 3 s is one full loop and 1 s of the next.
    frames(12);  // 3 s: loops although loop is off
    EXPECT_TRUE(other->isPlaying());
    EXPECT_DOUBLE_EQ(other->time(), 1.0);
}

// Three attempts through two different methods share a single warning for the path.
TEST_F(AudioSourceTest, MissingClipWarnsOnceAndPlaysNothing) {
    AudioSource* s = makeSource("Audio/nothing");
    s->play();
    s->play();
    s->playOneShot("Audio/nothing");
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->playingOneShotCount(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Audio/nothing"), std::string::npos);
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableAndBackgroundFollowTheSource) {
    GameObject* go = GameObject::create("ambience");
    // Kept inactive during setup, so clip and loop are in place when enabling starts playback.
    go->setActive(false);
    auto* s = go->addComponent<AudioSource>();
    s->setClip("Audio/long");
    s->loop = true;
    go->setActive(true);
    EXPECT_TRUE(s->isPlaying());  // played on enable
    frames(1);

    runtime.setApplicationPaused(true);
    frames(2);
    EXPECT_DOUBLE_EQ(s->time(), 0.25);  // held while in the background
    runtime.setApplicationPaused(false);
    frames(1);
    EXPECT_DOUBLE_EQ(s->time(), 0.5);

    go->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::instance().activeVoiceCount(), 0);
}

}  // namespace

// Runs without the fixture, straight on the built content folder, so it sets the resource root
// itself and puts it back at the end.
TEST(ShippedSounds, EveryClipLoadsWithTheLengthOfItsSamples) {
    AudioClip::setResourceRoot(DOUSE_BUILT_CONTENT);
    AudioSystem::instance().open(true);
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DOUSE_BUILT_CONTENT) / "Audio")) {
        if (entry.path().extension() != ".wav") continue;
        ++clips;
        const std::string path = "Audio/" + entry.path().stem().string();
        AudioClipPtr clip = AudioClip::load(path);
        ASSERT_NE(clip, nullptr) << path;
        // SDL's own WAV reader as the second opinion: bytes of samples over bytes a second.
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        // SDL allocates the sample buffer. Only the byte count and the format are needed, so the
        // buffer is freed at once.
        ASSERT_NE(SDL_LoadWAV(entry.path().c_str(), &spec, &samples, &bytes), nullptr) << path;
        SDL_FreeWAV(samples);
        // For 16-bit mono at 8000 Hz, 32000 bytes give 32000 / (2 * 1 * 8000) = 2 s.
        const double seconds = bytes / (SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels * spec.freq);
        EXPECT_GT(clip->length(), 0.05f) << path;
        EXPECT_NEAR(clip->length(), seconds, 1e-3) << path;
    }
    // With no sound files the loop would check nothing and pass; the minimum count catches that.
    EXPECT_GE(clips, 20);
    AudioClip::setResourceRoot("content");
}
