#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace douse {

// JSON read from files and the network. Every walk over a parsed value recurses (ours, and the
// library's copy, compare and dump), so a text nested deeper than kMaxDepth is refused before
// it is parsed: a few thousand levels would overflow the stack. Our own files nest about 12.
class JsonText {
public:
    static constexpr int kMaxDepth = 100;

    // The parsed value, or nullopt with *problem set: "nested deeper than 100 levels" or the
    // parser's "parse error at line L, column C: ...".
    static std::optional<nlohmann::json> parse(std::string_view text, std::string* problem = nullptr);
    // The same, and every key an object repeats into *duplicates, as the path to it
    // ("objects[].components[].speed"). The parser keeps a repeated key's last value.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string* problem,
                                               std::vector<std::string>* duplicates);

    // The deepest nesting of arrays and objects in text (string contents do not count); counting
    // stops once it passes limit.
    static int nestingDepth(std::string_view text, int limit = kMaxDepth + 1);

    // v as a number when it is one from min to max (finite); nullopt otherwise.
    static std::optional<double> numberIn(const nlohmann::json& v, double min, double max);
};

}  // namespace douse
