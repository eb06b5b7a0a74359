/*
 * Splits a language resource into lines and collects them in a key-to-text map, warning about and
 * passing over lines it can't use, so one bad line doesn't lose the rest.
 */
#include "game/core/LocalizationFile.h"

#include "engine/platform/Log.h"

namespace douse {
namespace {

void warnLine(std::string_view resource, int lineNumber, std::string_view problem) {
    Log::warning("Localization: " + std::string(resource) + " line " + std::to_string(lineNumber) + ": " +
                 std::string(problem) + "; line skipped");
}

void addLine(std::string_view line, int lineNumber, std::string_view resource,
             std::unordered_map<std::string, std::string>& texts) {
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        warnLine(resource, lineNumber, "no \"|\" between key and text");
        return;
    }
    std::string key(line.substr(0, bar));
    std::string_view rest = line.substr(bar + 1);
    // With no second bar, find gives npos and substr keeps the whole rest: "k|a^b|c" stores "a", a
    // line break and "b" under "k".
    std::string text(rest.substr(0, rest.find('|')));
    for (char& c : text)
        if (c == '^') c = '\n';
    // Checked before the emplace, which would drop a repeated key silently and has key moved into
    // it.
    if (texts.contains(key)) {
        warnLine(resource, lineNumber, "key \"" + key + "\" already given");
        return;
    }
    texts.emplace(std::move(key), std::move(text));
}

}  // namespace

std::unordered_map<std::string, std::string> parseLocalizationText(std::string_view text,
                                                                   std::string_view resourceName) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::unordered_map<std::string, std::string> texts;
    int lineNumber = 1;
    size_t begin = 0;
    // The <= lets a begin equal to the size, after a final line break, run once with an empty line
    // and leave through the break below.
    while (begin <= text.size()) {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty()) addLine(line, lineNumber, resourceName, texts);
        if (end == text.size()) break;
        // CRLF is one line break; a lone CR or LF is one too.
        begin = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        // Blank lines count too, so warnings match the line numbers of the resource.
        ++lineNumber;
    }
    return texts;
}

}  // namespace douse
