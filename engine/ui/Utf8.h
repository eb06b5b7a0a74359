#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace douse {

// One decoded character and where it starts in the UTF-8 text.
struct Utf8Char {
    uint32_t codepoint;
    size_t offset;
    size_t length;
};

// Decodes UTF-8; a malformed byte becomes U+FFFD of length one, so bad text never stops drawing.
std::vector<Utf8Char> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, uint32_t codepoint);

}  // namespace douse
