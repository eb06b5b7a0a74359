/*
 * Converts UTF-8 to UTF-16 for ICU's base direction test, and treats empty or unconvertible text
 * as left to right.
 */
#include "engine/ui/TextDirection.h"

#include <unicode/ubidi.h>
#include <unicode/ustring.h>

#include <vector>

namespace douse {

bool readsRightToLeft(std::string_view text) {
    if (text.empty()) return false;
    // UTF-16 needs no more units than UTF-8 has bytes; the extra one holds the terminator.
    std::vector<UChar> utf16(text.size() + 1);
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    // Malformed bytes become U+FFFD, which has no direction.
    u_strFromUTF8WithSub(utf16.data(), int32_t(utf16.size()), &length, text.data(), int32_t(text.size()), 0xFFFD,
                         nullptr, &error);
    if (U_FAILURE(error)) return false;
    return ubidi_getBaseDirection(utf16.data(), length) == UBIDI_RTL;
}

bool languageReadsRightToLeft(std::string_view language) { return language == "Arabic"; }

}  // namespace douse
