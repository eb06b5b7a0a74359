/*
 * Parses JSON with a limit on nesting, and can list repeated keys along the way. A scan of the raw
 * text comes first, so text past the limit does not reach the library's parser; then
 * DuplicateKeys, if wanted, listens to the parser's events and keeps one frame for each array or
 * object still open. The parser's exceptions are turned into nullopt and a message.
 */
#include "engine/platform/JsonText.h"

#include <cmath>
#include <set>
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
            // Depth rises before the comparison: "[[1],{}]" gives 2. With the default limit of
            // 101, a count of 102 stops the scan, already enough for parse to refuse the text.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            // A stray closer can take depth below zero, but the parser gives up at that same
            // closer, so what follows it is not parsed.
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonText::parse(std::string_view text, std::string* problem) {
    return parse(text, problem, nullptr);
}

namespace {

// Follows the parse to name where each object repeats a key.
class DuplicateKeys {
public:
    explicit DuplicateKeys(std::vector<std::string>& found) : found_(found) {}

    void event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start: {
            std::string label;
            // A value takes its label from the frame around it: the key just read in an object,
            // "[]" in an array, nothing at the root.
            if (!frames_.empty()) label = frames_.back().object ? frames_.back().key : "[]";
            frames_.push_back({event == Event::object_start, std::move(label), {}, {}});
            break;
        }
        case Event::object_end:
        case Event::array_end:
            if (!frames_.empty()) frames_.pop_back();
            break;
        case Event::key:
            if (!frames_.empty() && parsed.is_string()) {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                // insert fails from the second sighting on, so a key that stands three times in
                // one object is listed twice.
                if (!top.keys.insert(top.key).second) found_.push_back(path() + top.key);
            }
            break;
        case Event::value:
            break;
        }
    }

private:
    struct Frame {
        bool object = false;
        std::string label;  // the key (or "[]" for an array element) this value stands at
        std::string key;    // an object's latest key
        std::set<std::string> keys;
    };

    // For {"a":[{"b":1,"b":2}]} the labels are "", "a" and "[]", which join to "a[].", and event
    // adds the key to make "a[].b".
    std::string path() const {
        std::string out;
        for (const Frame& f : frames_) {
            if (f.label.empty()) continue;
            if (f.label == "[]") out += "[]";
            else out += (out.empty() ? "" : ".") + f.label;
        }
        return out.empty() ? out : out + ".";
    }

    std::vector<std::string>& found_;
    std::vector<Frame> frames_;
};

}  // namespace

std::optional<nlohmann::json> JsonText::parse(std::string_view text, std::string* problem,
                                              std::vector<std::string>* duplicates) {
    if (nestingDepth(text) > kMaxDepth) {
        if (problem) *problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        if (duplicates) {
            DuplicateKeys keys(*duplicates);
            return nlohmann::json::parse(text, [&keys](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                keys.event(event, parsed);
                // True keeps the value in the result; false would drop it.
                return true;
            });
        }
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
    // Both bounds count as inside. NaN needs the isfinite test, as it compares false with both.
    if (!std::isfinite(d) || d < min || d > max) return std::nullopt;
    return d;
}

}  // namespace douse
