/*
 * Tests the text parser on literal strings, then the language manager on small files in a
 * temporary directory. The fixture gives each language a file whose LANG text is the language's
 * own key, so looking up LANG tells which file is loaded. The device language, the saved choice,
 * the resource root and the manager itself are process-wide. Tests therefore set up the first
 * three and only then ask for an instance, which picks its language from them; resetInstance()
 * makes the next Instance() call choose again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "game/core/LocalizationFile.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

TEST(LocalizationFile, ReadsKeysTextsAndLineBreaks) {
    test::LogCapture log;
    // A line is split at its first "|" and "^" becomes a line break. Anything after a second "|"
    // is dropped, so the TITLE line yields just "Level {0}". An empty text and an empty key are
    // both valid entries and cause no warning.
    const auto texts = parseLocalizationText(
        "PLAY|Play\n"
        "WELCOME|Hello^world\n"
        "TITLE|Level {0}|an old note\n"
        "EMPTY|\n"
        "|nameless\n",
        "Localization/Text/Test");
    EXPECT_EQ(texts.at("PLAY"), "Play");
    EXPECT_EQ(texts.at("WELCOME"), "Hello\nworld");
    EXPECT_EQ(texts.at("TITLE"), "Level {0}");
    EXPECT_EQ(texts.at("EMPTY"), "");
    EXPECT_EQ(texts.at(""), "nameless");
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST(LocalizationFile, LineEndingsAndBlankLinesDoNotChangeTheResult) {
    const auto lf = parseLocalizationText("A|one\nB|two\n", "lf");
    // The variants are CRLF, extra blank lines without a final break, a lone CR, and a leading
    // UTF-8 byte order mark. The last literal is split in two because A is a hex digit and would
    // otherwise be read as part of the escape before it.
    for (const char* text : {"A|one\r\nB|two\r\n", "\r\n\r\nA|one\r\n\r\nB|two", "A|one\rB|two\r", "\xEF\xBB\xBF" "A|one\n\nB|two"}) {
        test::LogCapture log;
        EXPECT_EQ(parseLocalizationText(text, "other"), lf) << text;
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << text;
    }
}

TEST(LocalizationFile, BadLinesAreSkippedWithTheirLineNumber) {
    test::LogCapture log;
    // Line 3 has no "|"; line 5 repeats a key (CRLF counts as one break).
    const auto texts = parseLocalizationText("A|one\r\n\r\njust words\r\nB|two\r\nA|again\r\nC|three",
                                             "Localization/Text/Broken");
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.at("A"), "one");  // the first one stays
    EXPECT_EQ(texts.at("C"), "three");
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Localization/Text/Broken line 3"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "Localization/Text/Broken line 5"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "\"A\""));
}

// Languages with a few texts each, a fresh store and the device language set per test.
class LocalizationManagerTest : public ::testing::Test {
protected:
    // The files and the root have to be in place before an instance loads its texts. Dropping the
    // old instance last means the first Instance() call in a test, made after it sets the device
    // language, starts from these files.
    void SetUp() override {
        std::filesystem::create_directories(content.path() / "Localization/Text");
        for (const auto& [key, name] : LocalizationManager::languages())
            write(key, "LANG|" + key + "\nLEVEL_dialog_title|" + key + " {0}\n");
        // Replaces the plain English file written by the loop. In BRACES the doubled braces stand
        // for literal ones around {0}, so the argument 3 gives "{3}".
        write("English", "LANG|English\nLEVEL_dialog_title|Level {0}\ntime|{0}s\nTWO|first^second\nBRACES|{{{0}}}\n");
        Resources::setRoot(content.path());
        LocalizationManager::resetInstance();
    }
    // Runs before the members are destroyed, so no manager loaded from the temporary directory is
    // left for later tests.
    void TearDown() override {
        LocalizationManager::resetInstance();
        AppInfo::reset();
        Resources::setRoot("content");
    }
    void write(const std::string& lan, const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete when write() returns. Binary mode keeps the line breaks exactly as given.
        std::ofstream(content / ("Localization/Text/" + lan + ".txt"), std::ios::binary) << text;
    }

    test::TempDir content{"localization"};
    test::TempDir data{"localization-prefs"};
    // No test names this member: it is the store that PrefManager reads and writes while it lives.
    // It must be declared after data, whose directory it uses.
    PreferenceStore prefs{data.path()};
};

TEST_F(LocalizationManagerTest, LooksUpPlainAndFormatTexts) {
    AppInfo::setLanguage("English");
    LocalizationManager& l = LocalizationManager::Instance();
    EXPECT_EQ(l.getLocalizeString("LANG"), "English");
    EXPECT_EQ(l.getLocalizeString("TWO"), "first\nsecond");
    EXPECT_EQ(l.getLocalizeStringFormat("LEVEL_dialog_title", 12), "Level 12");
    EXPECT_EQ(l.getLocalizeStringFormat("time", 7), "7s");
    EXPECT_EQ(l.getLocalizeStringFormat("time", 2.5), "2.5s");
    EXPECT_EQ(l.getLocalizeStringFormat("time", "many"), "manys");
    EXPECT_EQ(l.getLocalizeStringFormat("BRACES", 3), "{3}");
    // A missing key gives an empty text, with or without an argument, and not the key itself.
    EXPECT_EQ(l.getLocalizeString("nothing"), "");
    EXPECT_EQ(l.getLocalizeStringFormat("nothing", 3), "");
    // The display name is separate from the key "English" that getLanguage() returns and the
    // preference stores.
    EXPECT_EQ(l.getLanguageName(), "ENGLISH");
}

TEST_F(LocalizationManagerTest, UntilChosenTheLanguageFollowsTheDevice) {
    struct Case {
        const char* device;
        const char* language;
    };
    // Both "ChineseSimplified" and "Chinese" lead to Chinese, while the traditional form keeps its
    // own entry. Italian and Unknown fall back to English.
    for (auto [device, language] : std::vector<Case>{{"ChineseSimplified", "Chinese"},
                                                     {"ChineseTraditional", "ChineseTraditional"},
                                                     {"Chinese", "Chinese"},
                                                     {"Japanese", "Japanese"},
                                                     {"Portuguese", "Portuguese"},
                                                     {"Indonesian", "Indonesian"},
                                                     {"Italian", "English"},
                                                     {"Unknown", "English"},
                                                     {"English", "English"}}) {
        AppInfo::setLanguage(device);
        LocalizationManager::resetInstance();
        EXPECT_EQ(LocalizationManager::Instance().getLanguage(), language) << device;
        EXPECT_EQ(LocalizationManager::Instance().getLocalizeString("LANG"), language) << device;
        // If the default were saved, the first case would count as a choice and win over the
        // device language in all later ones.
        EXPECT_EQ(PrefManager::getLocalizetion(), "") << "the default is not saved";
    }
    // A locale string from the environment goes through the same mapping.
    AppInfo::setLanguage("");
    // Only the first half of the way is checked here; from "ChineseSimplified" on it is the first
    // case of the table.
    EXPECT_EQ(AppInfo::languageFromLocale("zh_CN.UTF-8"), "ChineseSimplified");

    // Once chosen, the choice wins over the device.
    PrefManager::setLocalization("German");
    AppInfo::setLanguage("French");
    LocalizationManager::resetInstance();
    EXPECT_EQ(LocalizationManager::Instance().getLanguage(), "German");
}

TEST_F(LocalizationManagerTest, FourteenPressesComeBackAndEachOneIsSaved) {
    AppInfo::setLanguage("Korean");
    LocalizationManager& l = LocalizationManager::Instance();
    int changes = 0;
    // Kept in a variable because removal goes by identity: a second callable built from the same
    // lambda would not match this one.
    auto counter = Handler<void()>::callable([&] { ++changes; });
    l.onLanguageChanged.add(counter);
    std::vector<std::string> seen;
    for (int i = 0; i < 14; ++i) {
        l.changeLanguage();
        seen.push_back(l.getLanguage());
        EXPECT_EQ(PrefManager::getLocalizetion(), l.getLanguage());
        EXPECT_EQ(l.getLocalizeString("LANG"), l.getLanguage());
    }
    // Korean is eighth of fourteen languages. The first press gives the ninth, the sixth press the
    // last, the seventh wraps to the first, and the fourteenth is back at Korean.
    EXPECT_EQ(seen.front(), "Indonesian");
    EXPECT_EQ(seen[5], "ChineseTraditional");
    EXPECT_EQ(seen[6], "English");  // after the last, the first
    EXPECT_EQ(seen.back(), "Korean");
    EXPECT_EQ(changes, 14);
    l.onLanguageChanged.remove(counter);

    // An unknown saved language steps to the first one.
    PrefManager::setLocalization("Klingon");
    LocalizationManager::resetInstance();
    // A language outside the list has no display name, so its key is shown instead.
    EXPECT_EQ(LocalizationManager::Instance().getLanguageName(), "Klingon");
    LocalizationManager::Instance().changeLanguage();
    EXPECT_EQ(LocalizationManager::Instance().getLanguage(), "English");
}

TEST_F(LocalizationManagerTest, SettingTheCurrentLanguageSavesWithoutReloading) {
    AppInfo::setLanguage("Thai");
    LocalizationManager& l = LocalizationManager::Instance();
    int changes = 0;
    auto counter = Handler<void()>::callable([&] { ++changes; });
    l.onLanguageChanged.add(counter);
    write("Thai", "LANG|changed on disk\n");  // a reload would show this
    l.setLanguage("Thai");
    // Thai was merely the device default until now. Choosing it outright has to store it, or a
    // later change of the device language would still switch the game.
    EXPECT_EQ(PrefManager::getLocalizetion(), "Thai");
    EXPECT_EQ(l.getLocalizeString("LANG"), "Thai");
    EXPECT_EQ(changes, 0);

    l.setLanguage("Arabic");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(l.getLanguageName(), "العربية");
    l.onLanguageChanged.remove(counter);
}

TEST_F(LocalizationManagerTest, AMissingTextResourceGivesEmptyTextsAndAWarning) {
    std::filesystem::remove(content / "Localization/Text/Vietnamese.txt");
    AppInfo::setLanguage("English");
    LocalizationManager& l = LocalizationManager::Instance();
    test::LogCapture log;
    l.setLanguage("Vietnamese");
    // The switch goes through even though the file is gone. The English texts are dropped and do
    // not serve as a fallback.
    EXPECT_EQ(l.getLanguage(), "Vietnamese");
    EXPECT_EQ(l.textCount(), 0u);
    EXPECT_EQ(l.getLocalizeString("LANG"), "");
    EXPECT_TRUE(log.has(LogLevel::Warning, "Localization/Text/Vietnamese"));
}

TEST_F(LocalizationManagerTest, WithoutASpriteCacheOrAnImageThereIsNoSprite) {
    AppInfo::setLanguage("English");
    // Callers have to expect null here; the lookup does not throw.
    EXPECT_EQ(LocalizationManager::Instance().getLocalizeSprite("title"), nullptr);
}

}  // namespace
