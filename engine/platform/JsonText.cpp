#include "engine/platform/JsonText.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace douse {

int JsonText::nestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonText::parse(std::string_view text, std::string* problem) {
    if (nestingDepth(text) > kMaxDepth) {
        if (problem) *problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (problem) {
            // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
            std::string what = e.what();
            if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
                what = what.substr(close + 2);
            *problem = what;
        }
        return std::nullopt;
    }
}

std::optional<double> JsonText::numberIn(const nlohmann::json& v, double min, double max) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max) return std::nullopt;
    return d;
}

}  // namespace douse
