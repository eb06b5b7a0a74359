/*
 * Keeps one process-wide record of what the game is told about its device: platform, language,
 * screen, network, links and data folder. The public calls are static and reach that record
 * through state(), holding its mutex while they read or change it and handing out copies. The
 * mutex is not recursive, so no function here may call another locking one while holding it;
 * logging, process launch and folder creation also happen outside the lock. Language and data
 * folder are worked out from the environment when nothing has been set.
 */
#include "engine/platform/AppInfo.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#ifndef DOUSE_VERSION
// Fallback for builds that do not pass the macro on the compiler's command line.
#define DOUSE_VERSION "0.0.0"
#endif
#ifndef DOUSE_APP_ID
// Also names the default data folder, so changing it makes the game look for its files elsewhere.
#define DOUSE_APP_ID "games.douse.app"
#endif

// POSIX leaves declaring this to the program; launchBrowser passes it on so the browser inherits
// the game's environment.
extern char** environ;

namespace douse {
namespace {

constexpr std::array kKnownPlatforms = {"Android", "IPhonePlayer", "LinuxPlayer", "WindowsPlayer", "OSXPlayer"};

// Several codes may share a name, but a code must appear once: the lookup stops at the first
// match.
struct LanguageCode {
    const char* code;
    const char* name;
};

// ISO 639 codes (and the old ones some systems still report) to the names the game uses.
// Chinese is split by script below.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
    {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
    {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"no", "Norwegian"},
    {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

// Names accepted by setLanguage that the table above lacks. A locale never gives plain "Chinese":
// zh always comes out as one of the two scripts.
constexpr std::array kExtraLanguageNames = {"Chinese", "ChineseSimplified", "ChineseTraditional", "Unknown"};

// The initial values are the defaults that reset() restores. The mutex makes the struct
// unassignable, so reset() repeats them field by field: change both together.
struct AppState {
    std::mutex mutex;
    std::string platform = "Android";
    std::string languageOverride;
    int screenWidth = 1080;
    int screenHeight = 1920;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string lastURL;
    int urlCount = 0;
    bool allowExternalOpen = false;
    std::filesystem::path dataDirectory;
};

// Built on first call, which C++ makes thread-safe, so it also works from other files' static
// initialisers.
AppState& state() {
    static AppState s;
    return s;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char above 0x7f can be; hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isKnownLanguageName(std::string_view name) {
    for (const auto& l : kLanguages)
        if (name == l.name) return true;
    return std::find(kExtraLanguageNames.begin(), kExtraLanguageNames.end(), name) != kExtraLanguageNames.end();
}

// Chinese by script: Hant, or a region that writes it (Taiwan, Hong Kong, Macau), is
// traditional; everything else, bare "zh" included, simplified.
const char* chineseVariant(const std::vector<std::string>& subtags) {
    // The first tag that decides wins, so zh-Hans-HK is simplified although HK alone means
    // traditional. The leading "zh" matches nothing and is passed over.
    for (const std::string& tag : subtags) {
        const std::string t = lower(tag);
        if (t == "hant" || t == "tw" || t == "hk" || t == "mo") return "ChineseTraditional";
        if (t == "hans") return "ChineseSimplified";
    }
    return "ChineseSimplified";
}

std::string defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    // An empty variable counts as unset. With HOME=/home/u and no XDG_DATA_HOME the result is
    // /home/u/.local/share/ plus the app id; with neither, a folder under the working directory.
    if (xdg && *xdg)
        base = xdg;
    else if (home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / DOUSE_APP_ID).string();
}

// Runs xdg-open with the link as a single argument (no shell), reaping it in the background.
void launchBrowser(const std::string& url) {
    std::string program = "xdg-open";
    // The argument array wants mutable pointers, though the spawn call does not change the
    // strings. The null ends the list.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number itself rather than setting errno, so err goes straight to strerror.
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::warning(std::string("cannot launch xdg-open: ") + std::strerror(err));
        return;
    }
    // Someone must wait for the child or it stays a zombie until the game exits. waitpid blocks
    // until xdg-open ends, so a detached thread does it, with its own copy of pid.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

std::string AppInfo::version() { return DOUSE_VERSION; }
std::string AppInfo::identifier() { return DOUSE_APP_ID; }

std::string AppInfo::platform() {
    std::lock_guard lock(state().mutex);
    return state().platform;
}

bool AppInfo::isKnownPlatform(std::string_view name) {
    return std::find(kKnownPlatforms.begin(), kKnownPlatforms.end(), name) != kKnownPlatforms.end();
}

void AppInfo::setPlatform(std::string_view name) {
    // Only warns; the name is stored below either way.
    if (!isKnownPlatform(name))
        Log::warning("unknown platform '" + std::string(name) + "' (known: Android, IPhonePlayer, LinuxPlayer, "
                     "WindowsPlayer, OSXPlayer); using it anyway");
    std::lock_guard lock(state().mutex);
    state().platform = std::string(name);
}

std::string AppInfo::languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or a tag such as zh-Hant-TW.
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // The codeset is already cut off, so "C.UTF-8" gives English too.
    if (base == "C" || base == "POSIX") return "English";
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets an empty locale still yield one empty part, so parts.front() below is valid.
    // "pt-BR" gives "pt" (0 to 2), then "BR" (3 to 5); start becomes 6, past the size of 5, and
    // the loop ends.
    while (start <= base.size()) {
        // Without a further separator find_first_of gives npos, which min brings back to the end
        // of the text.
        const size_t end = std::min(base.find_first_of("_-", start), base.size());
        parts.emplace_back(base.substr(start, end - start));
        start = end + 1;
    }
    const std::string language = lower(parts.front());
    if (language == "zh") return chineseVariant(parts);
    for (const auto& l : kLanguages)
        if (language == l.code) return l.name;
    return "Unknown";
}

std::string AppInfo::systemLanguage() {
    {
        std::lock_guard lock(state().mutex);
        if (!state().languageOverride.empty()) return state().languageOverride;
    }
    // The first non-empty variable decides even when its language is not recognised: LC_ALL=xx
    // gives "Unknown" without a look at LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageFromLocale(value);
    }
    return languageFromLocale("C");
}

void AppInfo::setLanguage(std::string_view name) {
    // An empty name is the request to drop the override, so it gets no warning.
    if (!name.empty() && !isKnownLanguageName(name))
        Log::warning("unknown language '" + std::string(name) + "'; using it anyway");
    std::lock_guard lock(state().mutex);
    state().languageOverride = std::string(name);
}

int AppInfo::screenWidth() {
    std::lock_guard lock(state().mutex);
    return state().screenWidth;
}

int AppInfo::screenHeight() {
    std::lock_guard lock(state().mutex);
    return state().screenHeight;
}

void AppInfo::setScreenSize(int width, int height) {
    // One bad side refuses the pair: 0x1920 leaves both old values in place.
    if (width <= 0 || height <= 0) {
        Log::warning("screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    std::lock_guard lock(state().mutex);
    state().screenWidth = width;
    state().screenHeight = height;
}

NetworkReachability AppInfo::networkReachability() {
    std::lock_guard lock(state().mutex);
    return state().reachability;
}

void AppInfo::setNetworkReachability(NetworkReachability reachability) {
    std::lock_guard lock(state().mutex);
    state().reachability = reachability;
}

std::optional<NetworkReachability> AppInfo::parseNetworkReachability(std::string_view text) {
    // Case is ignored but spaces are not trimmed: "WiFi" matches, " wifi" gives nullopt.
    const std::string t = lower(text);
    if (t == "none") return NetworkReachability::NotReachable;
    if (t == "cellular") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (t == "wifi") return NetworkReachability::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

const char* AppInfo::networkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "none";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "cellular";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "wifi";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new enumerator is not handled.
    return "?";
}

bool AppInfo::openURL(std::string_view url) {
    // Without "://" the whole text becomes the scheme, so webScheme tests for the separator as
    // well.
    const std::string scheme = lower(url.substr(0, url.find("://")));
    const bool webScheme = url.find("://") != std::string_view::npos && (scheme == "http" || scheme == "https");
    const bool hasTarget = webScheme && url.size() > scheme.size() + 3;
    // Refuses spaces, control characters and DEL anywhere in the link. The cast keeps UTF-8 bytes,
    // negative where char is signed, from counting as control characters.
    const bool clean = std::none_of(url.begin(), url.end(),
                                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
    if (!webScheme || !hasTarget || !clean) {
        Log::warning("refused to open link '" + Log::printable(url) + "': only http:// and https:// links are opened");
        return false;
    }
    bool launch;
    {
        std::lock_guard lock(state().mutex);
        // Recorded whether or not a browser starts, so headless runs can check which links the
        // game opened.
        state().lastURL = std::string(url);
        ++state().urlCount;
        // Copied under the lock, so the launch can follow after it is released.
        launch = state().allowExternalOpen;
    }
    Log::info("open link " + std::string(url));
    if (launch) launchBrowser(std::string(url));
    return true;
}

std::string AppInfo::lastOpenedURL() {
    std::lock_guard lock(state().mutex);
    return state().lastURL;
}

int AppInfo::openedURLCount() {
    std::lock_guard lock(state().mutex);
    return state().urlCount;
}

void AppInfo::setAllowExternalOpen(bool allow) {
    std::lock_guard lock(state().mutex);
    state().allowExternalOpen = allow;
}

bool AppInfo::allowsExternalOpen() {
    std::lock_guard lock(state().mutex);
    return state().allowExternalOpen;
}

std::filesystem::path AppInfo::dataDirectory() {
    std::filesystem::path dir;
    {
        std::lock_guard lock(state().mutex);
        if (!state().dataDirectory.empty()) return state().dataDirectory;
        // The default is stored on first use; later changes to the environment have no effect
        // until reset().
        dir = state().dataDirectory = defaultDataDirectory();
    }
    // Runs only on the call that picked the default; a folder that is already set returned above.
    Files::createDirectories(dir);
    return dir;
}

bool AppInfo::setDataDirectory(const std::filesystem::path& path) {
    const bool ok = Files::createDirectories(path);
    std::lock_guard lock(state().mutex);
    // Kept even if creating it failed; the false result is the caller's only sign of that from
    // here. An empty path makes the next dataDirectory() choose the default.
    state().dataDirectory = path;
    return ok;
}

void AppInfo::reset() {
    std::lock_guard lock(state().mutex);
    AppState& s = state();
    s.platform = "Android";
    s.languageOverride.clear();
    s.screenWidth = 1080;
    s.screenHeight = 1920;
    s.reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    s.lastURL.clear();
    s.urlCount = 0;
    s.allowExternalOpen = false;
    // Empty means not chosen: the next dataDirectory() reads the environment again.
    s.dataDirectory.clear();
}

}  // namespace douse
