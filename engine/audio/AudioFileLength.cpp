/*
 * Measures a sound file's length in seconds from its bytes, choosing the parser by extension:
 * names ending in .ogg go to a small Ogg Vorbis reader, the rest to SDL's WAV loader. Both give -1
 * on failure.
 */
#include "engine/audio/AudioFileLength.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace douse {
namespace {

float wavLength(const std::string& file) {
    SDL_AudioSpec sound{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &sound, &buffer, &bytes)) return -1.0f;
    SDL_FreeWAV(buffer);
    double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(sound.format)) / 8.0 * sound.channels;
    if (frameBytes <= 0.0 || sound.freq <= 0) return -1.0f;
    // Only the byte count matters, so the samples are already freed. 176400 bytes of 16-bit stereo
    // at 44100 Hz make 4-byte frames, 44100 of them, hence 1 second.
    return static_cast<float>(bytes / frameBytes / sound.freq);
}

uint64_t readLittleEndian(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    // Starts at the highest byte: 44 AC 00 00 becomes 0x0000AC44, or 44100.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// An Ogg stream's last page carries the total sample count (granule position); the Vorbis
// identification header in the first page carries the sample rate.
float oggLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return -1.0f;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 28 || std::memcmp(data.data(), "OggS", 4) != 0) return -1.0f;
    size_t segments = data[26];
    size_t packet = 27 + segments;
    if (data.size() < packet + 16 || data[packet] != 1 || std::memcmp(&data[packet + 1], "vorbis", 6) != 0)
        return -1.0f;
    uint64_t rate = readLittleEndian(&data[packet + 12], 4);
    if (rate == 0) return -1.0f;
    // Searches backwards for the last page; starting 14 bytes from the end keeps the 8-byte count
    // at offset 6 inside the data.
    for (long i = static_cast<long>(data.size()) - 14; i >= 0; --i)
        if (std::memcmp(&data[i], "OggS", 4) == 0)
            return static_cast<float>(static_cast<double>(readLittleEndian(&data[i + 6], 8)) / rate);
    return -1.0f;
}

}  // namespace

float audioFileLength(const std::string& file) {
    if (file.ends_with(".ogg")) return oggLength(file);
    return wavLength(file);
}

}  // namespace douse
