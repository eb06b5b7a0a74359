#pragma once
#include <string_view>

namespace douse {

// Whether a text reads right to left as a whole: its first letter with a direction of its own
// decides, as the bidirectional algorithm finds a paragraph's direction (digits, spaces and
// punctuation have none). A text without such a letter ("12/63") reads left to right.
bool readsRightToLeft(std::string_view text);

}  // namespace douse
