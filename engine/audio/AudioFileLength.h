#pragma once
#include <string>

namespace douse {

// Length in seconds of a WAV or Ogg Vorbis file, read from its headers without a sound
// device; a negative value when the file is missing or not understood.
float audioFileLength(const std::string& file);

}  // namespace douse
