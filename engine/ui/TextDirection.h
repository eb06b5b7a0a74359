#pragma once
#include <string_view>

namespace douse {

// Whether a text reads right to left as a whole: its first letter with a direction of its own
// decides, as the bidirectional algorithm finds a paragraph's direction (digits, spaces and
// punctuation have none). A text without such a letter ("12/63") reads left to right.
bool readsRightToLeft(std::string_view text);

// Whether a language (as the localization layer names it) reads right to left: what runs along
// a line in the interface, such as a bar's fill, starts at the right in it.
bool languageReadsRightToLeft(std::string_view language);

}  // namespace douse
