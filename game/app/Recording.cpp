/*
 * Reads a recording's text back into launch options, data files, a frame count and a driver
 * script. One pass over the lines picks out the "# " lines that carry replay data and checks them,
 * then DriverScript::parse goes over the same whole text for the events. The first bad line ends
 * the work with an error and no Recording, so a caller gets a complete result or nothing.
 */
#include "game/app/Recording.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/JsonText.h"
#include "game/app/Base64.h"
#include "game/app/RunRecorder.h"

namespace douse {
namespace {

bool startsWith(const std::string& line, const char* prefix, std::string& rest) {
    const std::string p(prefix);
    if (!line.starts_with(p)) return false;
    rest = line.substr(p.size());
    return true;
}

// The number must fill the whole text: "2400" gives 2400, while "24x", an empty text, a negative
// number or one too large for int64_t gives nullopt.
std::optional<int64_t> wholeNumber(std::string_view text) {
    int64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

}  // namespace

const std::vector<std::string>& Recording::allowedOptions() {
    static const std::vector<std::string> flags = {"--screen", "--language", "--network", "--platform",
                                                   "--clock",  "--scene",    "--ad"};
    return flags;
}

std::optional<Recording> Recording::parse(const std::string& text, const std::string& fileName, std::string& error) {
    Recording r;
    std::istringstream in(text);
    std::string line, rest;
    int lineNo = 0;
    bool sawOptions = false;
    // Captures lineNo by reference, so the message names the line being read when it fails.
    auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the '\r' of a CRLF file on the line, where it would break the " frames"
        // ending and the number checks below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (startsWith(line, "# version ", rest)) {
            r.version = rest;
        } else if (startsWith(line, "# options ", rest)) {
            auto options = JsonText::parse(rest);
            if (!options || !options->is_array()) return fail("the options are not a JSON list");
            for (const auto& o : *options) {
                if (!o.is_string()) return fail("the options are not a JSON list of texts");
                r.options.push_back(o.get<std::string>());
            }
            // Flags and their values alternate; only the launch settings a run is recorded with.
            for (size_t i = 0; i < r.options.size(); i += 2) {
                const auto& allowed = allowedOptions();
                // An odd count fails here too: with three entries, i = 2 has no value at index 3.
                if (std::find(allowed.begin(), allowed.end(), r.options[i]) == allowed.end() || i + 1 >= r.options.size())
                    return fail("a recording cannot set \"" + r.options[i] + "\"");
            }
            sawOptions = true;
        } else if (startsWith(line, "# file ", rest)) {
            const size_t space = rest.find(' ');
            const std::string name = rest.substr(0, space);
            const auto& known = RunRecorder::startFiles();
            // Only the files a run starts from, by their own names: nothing else is written.
            if (std::find(known.begin(), known.end(), name) == known.end()) return fail("unknown data file \"" + name + "\"");
            // Without a space the name is the whole rest and there are no bytes to decode, so the
            // line is refused.
            auto bytes = space == std::string::npos ? std::nullopt : base64Decode(rest.substr(space + 1));
            if (!bytes) return fail("the data file \"" + name + "\" is not base64");
            r.files.emplace_back(name, std::move(*bytes));
        } else if (startsWith(line, "# end after ", rest) && rest.ends_with(" frames")) {
            // 7 is the length of " frames": "2400 frames" leaves "2400".
            r.frames = wholeNumber(rest.substr(0, rest.size() - 7));
            if (!r.frames) return fail("a bad frame count");
        } else if (startsWith(line, "# crashed before frame ", rest)) {
            // The recorder writes the crashed frame's index plus one, so this number serves as a
            // count of frames to play that includes the crashed one.
            r.frames = wholeNumber(rest);
            if (!r.frames) return fail("a bad frame number");
            r.crashed = true;
        }
    }
    lineNo = 0;
    if (!sawOptions) return fail("not a recording of douse (no \"# options\" line)");
    auto script = DriverScript::parse(text, fileName, error);
    if (!script) return std::nullopt;
    r.script = std::move(*script);
    return r;
}

}  // namespace douse
