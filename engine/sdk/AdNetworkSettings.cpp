/*
 * Turns one textual option into a field of the settings. The value is parsed as a number first,
 * then the name picks the field and its extra range check. The settings change on success alone; a
 * refusal fills the error text and leaves them as they were.
 */
#include "engine/sdk/AdNetworkSettings.h"

#include <charconv>
#include <string>

namespace douse {
namespace {

bool parseNumber(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole text, so "0.5s" fails although 0.5 was read from it, and an
    // empty text fails as well.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool AdNetworkSettings::apply(std::string_view name, std::string_view value, AdNetworkSettings& s,
                              std::string& error) {
    double number = 0;
    // This runs before the name is looked at, so an unknown name with a bad value reports the
    // value.
    if (!parseNumber(value, number) || number < 0) {
        error = "ad option \"" + std::string(name) + "\" expects a number from 0, got \"" + std::string(value) + "\"";
        return false;
    }
    if (name == "fill") {
        if (number > 1) {
            error = "ad option \"fill\" expects a share from 0 to 1";
            return false;
        }
        s.fillRate = number;
    } else if (name == "latency") {
        s.loadLatencySeconds = number;
    } else if (name == "seed") {
        s.seed = static_cast<uint64_t>(number);
    } else if (name == "close-delay") {
        s.interstitialCloseDelaySeconds = number;
    } else if (name == "video-length") {
        s.rewardedDurationSeconds = number;
    } else if (name == "auto-close") {
        s.autoCloseSeconds = number;
    } else if (name == "reward-after-close") {
        s.rewardAfterClose = number != 0;
    } else {
        error = "unknown ad option \"" + std::string(name) + "\"";
        return false;
    }
    return true;
}

}  // namespace douse
