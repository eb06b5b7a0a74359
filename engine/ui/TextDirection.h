#pragma once
#include <cstdint>
#include <string_view>

namespace douse {

// Letters of the right-to-left scripts (Hebrew, Arabic and their presentation forms).
bool isRightToLeftLetter(uint32_t codepoint);

// Whether a text reads right to left as a whole: its first letter with a direction of its own
// decides (digits, spaces and punctuation have none). A text without such a letter ("12/63")
// reads left to right.
bool readsRightToLeft(std::string_view text);

}  // namespace douse
