#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace douse {

// Reads a language's text resource: one "key|text" per line, lines ending in CR, LF or CRLF,
// blank lines skipped. The text runs to the next "|" (anything after it is ignored) and every
// "^" in it is a line break. A line without "|" and a second line for the same key are
// skipped, each with a warning naming the resource and the line number; the first line of a
// key wins. A leading UTF-8 byte order mark is dropped.
std::unordered_map<std::string, std::string> parseLocalizationText(std::string_view text,
                                                                   std::string_view resourceName);

}  // namespace douse
