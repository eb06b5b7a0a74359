// The sounds the content build synthesises from content/Audio: every effect is there and is
// enveloped (no click where it starts or stops, nothing clipped), and the background track
// loops without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/core/Sound.h"

namespace {

// 16-bit mono PCM samples of a WAV file (empty when it is not one).
std::vector<int16_t> readPcm16(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return {};
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            std::vector<int16_t> samples(std::min<size_t>(size, bytes.size() - at - 8) / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

double rms(const int16_t* first, size_t count) {
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += double(first[i]) * first[i];
    return std::sqrt(sum / double(count));
}

int peak(const std::vector<int16_t>& samples) {
    int p = 0;
    for (int16_t s : samples) p = std::max(p, std::abs(int(s)));
    return p;
}

}  // namespace

TEST(SoundContentTest, EveryEffectStartsAndStopsWithoutAClickAndIsNotClipped) {
    for (int i = 0; i < douse::kSoundCount; ++i) {
        const char* name = douse::soundName(static_cast<douse::Sound>(i));
        auto samples = readPcm16(std::filesystem::path(DOUSE_BUILT_CONTENT) / "Audio" / (std::string(name) + ".wav"));
        ASSERT_GT(samples.size(), 44100u / 50) << name << ": missing, not 16-bit PCM, or shorter than 20 ms";
        EXPECT_LT(std::abs(int(samples.front())), 0.03 * 32768) << name << ": starts with a jump";
        const size_t twoMs = 44100 / 500;
        EXPECT_LT(rms(samples.data() + samples.size() - twoMs, twoMs), 0.01 * 32768) << name << ": cut off at its end";
        EXPECT_LT(peak(samples), 0.98 * 32768) << name << ": clipped";
        EXPECT_GT(peak(samples), 0.25 * 32768) << name << ": too quiet to hear";
    }
}

TEST(SoundContentTest, TheBackgroundTrackEndsWhereItBeginsWithoutAJump) {
    auto samples = readPcm16(std::filesystem::path(DOUSE_BUILT_CONTENT) / "Audio/bg_gameplay.wav");
    ASSERT_GT(samples.size(), 44100u) << "the track is missing or not 16-bit PCM";
    // Across the seam: the step from the last sample to the first is no larger than a step
    // inside a quiet passage, and the tail has died away rather than being cut off.
    EXPECT_LE(std::abs(int(samples.back()) - int(samples.front())), 64);
    const size_t fiveMs = 44100 / 200;
    EXPECT_LT(rms(samples.data() + samples.size() - fiveMs, fiveMs), 0.01 * 32768);
    EXPECT_GT(rms(samples.data(), samples.size()), 0.05 * 32768) << "the track is silent";
}
