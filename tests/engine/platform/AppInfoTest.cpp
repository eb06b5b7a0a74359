/*
 * Covers the process-wide settings in AppInfo: language, links, platform, screen, network and data
 * directory. They are static, so the fixture resets them around each test, and environment
 * variables are changed only through ScopedEnv, which undoes itself. Tables of inputs and results
 * pin down the parsing rules, and captured logs show which inputs count as bad.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/support/TestSupport.h"
#include "engine/platform/AppInfo.h"

using namespace douse;
using douse::test::LogCapture;

namespace {

// Reset on both sides: before, in case an earlier test left settings behind, and after, so this
// one leaves none.
struct AppInfoTest : ::testing::Test {
    void SetUp() override { AppInfo::reset(); }
    void TearDown() override { AppInfo::reset(); }
};

// Sets a locale variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty text.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, because the pointer from getenv may no longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed and not set to "".
    // Nested objects for one name unwind correctly, as the inner one is destroyed first.
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Not copied: the name has to outlive the object, as the literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(AppInfoTest, LanguageFromLocale) {
    // For Chinese a script tag beats the region: zh_HK alone is traditional, zh-Hans-HK is
    // simplified. Encodings and @ modifiers are ignored, as is case, and both - and _ separate.
    // The language part has to match as a whole, so "english" is not taken for "en".
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"}, {"zh", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseSimplified"},  {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},    {"zh_MO.Big5", "ChineseTraditional"}, {"en_US", "English"},
        {"en_GB.UTF-8", "English"},           {"C", "English"},           {"C.UTF-8", "English"},
        {"POSIX", "English"},                 {"de_DE.UTF-8", "German"},  {"fr_CA", "French"},
        {"es_MX", "Spanish"},                 {"pt_BR.UTF-8", "Portuguese"}, {"pt-PT", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},          {"ja_JP.eucJP", "Japanese"}, {"ko_KR", "Korean"},
        {"ar_EG", "Arabic"},                  {"th_TH", "Thai"},          {"it_IT", "Italian"},
        {"tr_TR", "Turkish"},                 {"id_ID", "Indonesian"},    {"in_ID", "Indonesian"},
        {"vi_VN", "Vietnamese"},              {"nl_BE", "Dutch"},         {"pl_PL", "Polish"},
        {"uk_UA", "Ukrainian"},               {"sv_SE", "Swedish"},       {"nb_NO", "Norwegian"},
        {"he_IL", "Hebrew"},                  {"sr_RS@latin", "SerboCroatian"}, {"hi_IN", "Hindi"},
        {"DE_de", "German"},                  {"xx_YY", "Unknown"},       {"", "Unknown"},
        {"english", "Unknown"},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(AppInfo::languageFromLocale(locale), language) << locale;
}

TEST_F(AppInfoTest, SystemLanguageReadsTheLocaleVariablesInOrder) {
    // LC_ALL is removed first, as a value from the machine running the test would win over the
    // other two.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", "fr_FR.UTF-8"), lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(AppInfo::systemLanguage(), "French");
    {
        ScopedEnv override("LC_ALL", "ja_JP.UTF-8");
        EXPECT_EQ(AppInfo::systemLanguage(), "Japanese");
    }
    {
        // An empty variable counts as not set, so the search goes on to LANG.
        ScopedEnv empty("LC_MESSAGES", "");
        EXPECT_EQ(AppInfo::systemLanguage(), "German");
    }
    AppInfo::setLanguage("Korean");
    EXPECT_EQ(AppInfo::systemLanguage(), "Korean");
    // An empty name is no language: it lifts the override and the environment decides again.
    AppInfo::setLanguage("");
    EXPECT_EQ(AppInfo::systemLanguage(), "French");
}

TEST_F(AppInfoTest, OnlyWebLinksOpen) {
    // The scheme has to be http or https in full, in any case, with something after the "://". A
    // space or a line break anywhere refuses the link.
    const std::pair<const char*, bool> cases[] = {
        {"https://douse.games/privacy", true}, {"http://example.org", true}, {"HTTPS://EXAMPLE.ORG/x?a=1&b=2", true},
        {"market://details?id=x", false},      {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://", false},                   {"", false},                   {"https://a.b/c d", false},
        {"https://a.b/\n", false},             {"ftp://example.org", false},  {"httpsx://example.org", false},
    };
    for (auto [url, accepted] : cases) {
        // Clears the last link and the count, so each case is judged alone: a refused link must
        // leave both empty.
        AppInfo::reset();
        LogCapture log;
        EXPECT_EQ(AppInfo::openURL(url), accepted) << url;
        EXPECT_EQ(AppInfo::lastOpenedURL(), accepted ? url : "") << url;
        EXPECT_EQ(AppInfo::openedURLCount(), accepted ? 1 : 0);
        // A refusal is logged once and an accepted link not at all.
        EXPECT_EQ(log.count(LogLevel::Warning), accepted ? 0 : 1) << url;
    }
    EXPECT_FALSE(AppInfo::allowsExternalOpen()) << "tests must never launch a browser";
}

TEST_F(AppInfoTest, SettingsAndTheirDefaults) {
    EXPECT_EQ(AppInfo::version(), DOUSE_VERSION);
    EXPECT_EQ(AppInfo::identifier(), DOUSE_APP_ID);
    EXPECT_EQ(AppInfo::platform(), "Android");
    EXPECT_EQ(AppInfo::screenWidth(), 1080);
    EXPECT_EQ(AppInfo::screenHeight(), 1920);
    EXPECT_EQ(AppInfo::networkReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    LogCapture log;
    AppInfo::setPlatform("IPhonePlayer");
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    // An unknown platform is warned about but still used.
    AppInfo::setPlatform("Toaster");
    EXPECT_EQ(AppInfo::platform(), "Toaster");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);

    AppInfo::setScreenSize(720, 1280);
    // One bad side refuses the whole size: the height stays 1280 and does not become 100. The
    // warning is the second, after the one for the platform.
    AppInfo::setScreenSize(0, 100);
    EXPECT_EQ(AppInfo::screenWidth(), 720);
    EXPECT_EQ(AppInfo::screenHeight(), 1280);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(AppInfoTest, NetworkReachabilityNames) {
    using R = NetworkReachability;
    // Each value's name has to parse back to that value.
    for (R r : {R::NotReachable, R::ReachableViaCarrierDataNetwork, R::ReachableViaLocalAreaNetwork})
        EXPECT_EQ(AppInfo::parseNetworkReachability(AppInfo::networkReachabilityName(r)), r);
    // Short names are accepted as well; an unknown one gives no value instead of a default.
    EXPECT_EQ(AppInfo::parseNetworkReachability("none"), R::NotReachable);
    EXPECT_EQ(AppInfo::parseNetworkReachability("cellular"), R::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(AppInfo::parseNetworkReachability("wifi"), R::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(AppInfo::parseNetworkReachability("5g"), std::nullopt);
}

TEST_F(AppInfoTest, DataDirectoryIsCreated) {
    douse::test::TempDir dir("appinfo");
    // Two levels deep, so the missing parent has to be made too.
    const auto target = dir / "nested/data";
    EXPECT_TRUE(AppInfo::setDataDirectory(target));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(AppInfo::dataDirectory(), target);
}

}  // namespace
