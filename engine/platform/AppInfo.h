#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace douse {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What the game knows about the app and the device it runs on. Most values are settings the
// command line can change, so headless runs can act as a given phone. Safe to read from any
// thread (the ad and analytics clients run their own).
class AppInfo {
public:
    // From the build: DOUSE_VERSION and DOUSE_APP_ID.
    static std::string version();
    static std::string identifier();

    // The platform the game behaves as; "Android" unless set. Unknown names are kept, with a warning.
    static std::string platform();
    static void setPlatform(std::string_view name);
    static bool isKnownPlatform(std::string_view name);

    // An English language name ("English", "ChineseSimplified", ...): the override when set,
    // otherwise mapped from LC_ALL, LC_MESSAGES or LANG (first one set and non-empty).
    static std::string systemLanguage();
    // Overrides the system language; an empty name goes back to the locale.
    static void setLanguage(std::string_view name);
    // "zh_CN.UTF-8" -> "ChineseSimplified", "pt-BR" -> "Portuguese", "C" -> "English",
    // anything not recognised -> "Unknown".
    static std::string languageFromLocale(std::string_view locale);

    // Screen size in pixels, 1080x1920 unless set. Non-positive sizes are refused with a warning.
    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);

    // Reachability is a setting, so offline paths can be played; wifi unless set.
    static NetworkReachability networkReachability();
    static void setNetworkReachability(NetworkReachability reachability);
    // "none", "cellular" or "wifi".
    static std::optional<NetworkReachability> parseNetworkReachability(std::string_view text);
    static const char* networkReachabilityName(NetworkReachability reachability);

    // Opens an http:// or https:// link; anything else is refused with a warning and gives
    // false. The last accepted link is recorded; the system browser is launched only when
    // external opening is allowed (windowed runs).
    static bool openURL(std::string_view url);
    static std::string lastOpenedURL();
    static int openedURLCount();
    static void setAllowExternalOpen(bool allow);
    static bool allowsExternalOpen();

    // Saves, logs, analytics and caches live here; created when set (and when the default,
    // $XDG_DATA_HOME/<identifier> or ~/.local/share/<identifier>, is first used).
    static std::filesystem::path dataDirectory();
    static bool setDataDirectory(const std::filesystem::path& path);

    // Back to the defaults above (tests).
    static void reset();
};

}  // namespace douse
