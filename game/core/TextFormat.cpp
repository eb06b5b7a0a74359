/*
 * Builds localised text in one pass over the format, copying characters and putting the value in
 * place of its placeholder. FormatValue has already turned the argument into text, so the
 * formatter handles strings only.
 */
#include "game/core/TextFormat.h"

#include <charconv>

#include "engine/platform/Log.h"

namespace douse {

FormatValue::FormatValue(double d) {
    // Shortest text that reads back to the same value: 2.5, 0.1, 12.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    text = ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string formatWithOneValue(std::string_view format, const FormatValue& value, std::string_view what) {
    std::string out;
    out.reserve(format.size() + value.text.size());
    bool warned = false;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives the literal "{0}" and
        // not the value.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inside = format.substr(i + 1, close - i - 1);
                // Cuts off the format part: "0:N2" and "0,5" both leave "0". Without a separator
                // the whole text is kept.
                const size_t cut = inside.find_first_of(",:");
                std::string_view index = inside.substr(0, cut);
                if (index == "0") {
                    out += value.text;
                    i = close;
                    continue;
                }
            }
            // Another index or an unclosed brace ends up here; the brace is then copied below and
            // the rest follows as plain text.
            if (!warned) {
                warned = true;
                Log::warning("Localization: \"" + std::string(what) + "\" has a placeholder other than {0}: \"" +
                             std::string(format) + "\"");
            }
        }
        out += c;
    }
    return out;
}

}  // namespace douse
