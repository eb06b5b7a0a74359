// The background track loops forever: its last samples run straight into its first ones, so
// any jump there is heard as a click once every twelve seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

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

}  // namespace

TEST(MusicLoopTest, TheBackgroundTrackEndsWhereItBeginsWithoutAJump) {
    auto samples = readPcm16(std::filesystem::path(DOUSE_BUILT_CONTENT) / "Audio/bg_gameplay.wav");
    ASSERT_GT(samples.size(), 44100u) << "the track is missing or not 16-bit PCM";
    // Across the seam: the step from the last sample to the first is no larger than a step
    // inside a quiet passage, and the tail has died away rather than being cut off.
    EXPECT_LE(std::abs(int(samples.back()) - int(samples.front())), 64);
    const size_t fiveMs = 44100 / 200;
    EXPECT_LT(rms(samples.data() + samples.size() - fiveMs, fiveMs), 0.01 * 32768);
    EXPECT_GT(rms(samples.data(), samples.size()), 0.05 * 32768) << "the track is silent";
}
