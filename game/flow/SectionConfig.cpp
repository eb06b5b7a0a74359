/*
 * Turns the catalogue text into Section records, one JSON object per line, and gives up at the
 * first bad line. parse cuts the text into lines and passes over blank ones, JsonText::parse reads
 * a line, and readSection checks the result and fills the record. A failure in either step becomes
 * one message with the source, the line number and the line itself, so the caller gets the whole
 * catalogue or nothing.
 */
#include "game/flow/SectionConfig.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"

namespace douse {
namespace {

using nlohmann::json;

// A number written as 3.0 is a floating-point value to the JSON library, so it is refused here
// even though it has no fraction.
bool isWholeNumber(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// Empty when the object is a valid section, otherwise what is wrong.
std::string readSection(const json& j, Section& out) {
    if (!j.is_object()) return "expected a JSON object";
    auto count = j.find("unlockStarCount");
    if (count == j.end()) return "missing \"unlockStarCount\"";
    // The range is tested as long long before get<int>() narrows the value further down;
    // 4294967297 would otherwise arrive as some other int instead of being refused.
    if (!isWholeNumber(*count) || count->get<long long>() < 0 ||
        count->get<long long>() > std::numeric_limits<int>::max())
        return "\"unlockStarCount\" must be a whole number from 0";
    auto name = j.find("name");
    if (name == j.end()) return "missing \"name\"";
    if (!name->is_string() || name->get<std::string>().empty()) return "\"name\" must be a non-empty text";
    auto scenes = j.find("sceneName");
    if (scenes == j.end()) return "missing \"sceneName\"";
    if (!scenes->is_array() || scenes->empty()) return "\"sceneName\" must be a non-empty array of scene numbers";
    for (const json& n : *scenes)
        if (!isWholeNumber(n) || n.get<long long>() < 0 || n.get<long long>() > std::numeric_limits<int>::max())
            return "\"sceneName\" must hold whole numbers from 0";
    // The record is written only after all checks have passed. totalStars and starGeted keep their
    // 0, since they are not read from the text.
    out.unlockStarCount = count->get<int>();
    out.name = name->get<std::string>();
    out.sceneName = scenes->get<std::vector<int>>();
    return {};
}

}  // namespace

std::optional<std::vector<Section>> SectionConfig::parse(std::string_view text, const std::string& source,
                                                         std::string& error) {
    std::vector<Section> sections;
    int lineNumber = 0;
    size_t pos = 0;
    // With <=, text that ends in a line break gives one last empty line, which is skipped below.
    // Empty text therefore gives an empty list, not an error.
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // "\r\n" is one line end, so Windows files count lines as an editor does.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        ++lineNumber;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        Section section;
        std::string problem;
        std::optional<json> j = JsonText::parse(line, &problem);
        if (!j) problem = "not valid JSON (" + problem + ")";
        else problem = readSection(*j, section);
        if (!problem.empty()) {
            error = source + " line " + std::to_string(lineNumber) + ": " + problem + ": " + std::string(line);
            return std::nullopt;
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

}  // namespace douse
