#include "engine/ui/TextDirection.h"

#include "engine/ui/Utf8.h"

namespace douse {
namespace {

bool isDigitOrNeutral(uint32_t c) {
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x2000 && c <= 0x206F) ||
           c == 0x00A0 || c == 0x3000 || c == 0x060C || c == 0x061B || c == 0x061F || c == 0x06D4 ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

}  // namespace

bool isRightToLeftLetter(uint32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool readsRightToLeft(std::string_view text) {
    for (const Utf8Char& ch : decodeUtf8(text)) {
        if (isDigitOrNeutral(ch.codepoint)) continue;
        return isRightToLeftLetter(ch.codepoint);
    }
    return false;
}

}  // namespace douse
