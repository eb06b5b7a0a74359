#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace douse {

// Screen sizes on which the banner is switched off: "banner_remote.data" in the cache
// directory when present, else the packaged text resource "BannerConfig/bannerConfig". One
// "width|height" pair of decimal pixels per line.
class BannerConfig {
public:
    struct ScreenWH {
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const ScreenWH&) const = default;
    };

    std::vector<ScreenWH> data;  // in file order
    // False when the screen (AppInfo) is exactly one of data's sizes; a rotated pair differs.
    bool isBannerEnabled = true;

    static constexpr const char* kResourcePath = "BannerConfig/bannerConfig";

    // The single instance; the first call builds it.
    static BannerConfig& Instance();
    // Builds the instance again from the files and the current screen size.
    static void refresh();
    bool canShowBanner() const { return isBannerEnabled; }

    // Parses a list: CR and LF both end lines, empty lines are skipped, fields after the second
    // are ignored. A line that does not start with two decimal integers is logged with source
    // and its line number, and skipped.
    static std::vector<ScreenWH> parse(std::string_view text, const std::string& source);

    // Drops the instance so the next read builds it again (tests).
    static void resetInstance();

private:
    static void init();
    static std::unique_ptr<BannerConfig> instance_;
};

}  // namespace douse
