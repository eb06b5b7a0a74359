/*
 * Decides whether the banner may show by looking for the current screen size in a text list. init
 * picks the list's source, parse turns it into sizes, and one exact match clears the flag that
 * canShowBanner returns. The result is kept in a single instance, so a changed file or screen size
 * counts only after refresh or resetInstance.
 */
#include "game/services/BannerConfig.h"

#include <charconv>
#include <optional>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/services/FileHelper.h"
#include "game/services/PathHelper.h"

namespace douse {
namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A whole field as a decimal 32-bit integer (optional sign, spaces around allowed).
std::optional<int32_t> parseInt(std::string_view field) {
    field = trim(field);
    // from_chars accepts a minus sign but no plus, so the plus is dropped first: " +1080 " is
    // trimmed, then read as 1080.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    int32_t value = 0;
    const auto [end, err] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses partly numeric fields: "1080px" stops at 'p' and yields nothing. A
    // value beyond 32 bits sets err.
    if (field.empty() || err != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<BannerConfig::ScreenWH> parseLine(std::string_view line) {
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(bar + 1);
    const auto width = parseInt(line.substr(0, bar));
    // With no second bar, find returns npos and substr takes the rest; "1080|1920|x" gives height
    // 1920.
    const auto height = parseInt(rest.substr(0, rest.find('|')));
    if (!width || !height) return std::nullopt;
    return BannerConfig::ScreenWH{*width, *height};
}

}  // namespace

std::unique_ptr<BannerConfig> BannerConfig::instance_;

BannerConfig& BannerConfig::Instance() {
    if (!instance_) init();
    return *instance_;
}

void BannerConfig::refresh() { init(); }

void BannerConfig::resetInstance() { instance_.reset(); }

std::vector<BannerConfig::ScreenWH> BannerConfig::parse(std::string_view text, const std::string& source) {
    std::vector<ScreenWH> out;
    int lineNumber = 1;
    size_t pos = 0;
    while (pos < text.size()) {
        // Clipping npos to the size lets a last line without a line end still be parsed.
        const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        if (!line.empty()) {
            if (auto entry = parseLine(line))
                out.push_back(*entry);
            else
                Log::error(source + ": line " + std::to_string(lineNumber) + " '" + std::string(line) +
                           "' is not width|height in decimal pixels; skipped");
        }
        // CR LF is one line end (for the line count; the entries are the same either way).
        pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++lineNumber;
    }
    return out;
}

void BannerConfig::init() {
    const std::string& remotePath = PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE();
    std::optional<std::string> text = FileHelper::readAllText(remotePath);
    std::string source = remotePath;
    // Only an absent or unreadable cache file leads to the packaged list; an empty one is used as
    // is and switches nothing off.
    if (!text) {
        source = kResourcePath;
        text = Resources::loadText(kResourcePath);
        if (!text) Log::error(std::string("banner screen list ") + kResourcePath + " is missing; the banner stays on");
    }
    auto config = std::make_unique<BannerConfig>();
    if (text) config->data = parse(*text, source);
    const ScreenWH screen{AppInfo::screenWidth(), AppInfo::screenHeight()};
    for (const ScreenWH& entry : config->data) {
        if (entry == screen) {
            config->isBannerEnabled = false;
            break;
        }
    }
    // Replacing the instance destroys the old one, so references from earlier Instance() calls
    // must not be kept across refresh.
    instance_ = std::move(config);
}

}  // namespace douse
