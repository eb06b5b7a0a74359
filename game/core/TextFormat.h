#pragma once
#include <concepts>
#include <string>
#include <string_view>

namespace douse {

// The one argument of a localised format text, as the text that replaces "{0}".
struct FormatValue {
    FormatValue(std::string_view s) : text(s) {}
    FormatValue(const std::string& s) : text(s) {}
    FormatValue(const char* s) : text(s ? s : "") {}
    FormatValue(bool b) : text(b ? "True" : "False") {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    FormatValue(I i) : text(std::to_string(i)) {}
    FormatValue(double d);
    FormatValue(float f) : FormatValue(static_cast<double>(f)) {}

    std::string text;
};

// Fills a composite format text with one argument: "{0}" (also "{0:...}" or "{0,n}", whose
// format part is ignored) becomes value, "{{" and "}}" become single braces. Any other
// placeholder is left as written and reported once per call with a warning naming `what`.
std::string formatWithOneValue(std::string_view format, const FormatValue& value, std::string_view what);

}  // namespace douse
