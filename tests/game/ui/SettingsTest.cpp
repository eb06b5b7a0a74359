/*
 * Runs the settings dialog over the Home screen and follows what its language button and its
 * version area change outside the dialog: saved preferences, texts on screen, coins and a global
 * switch. The tests open the dialog through openSettings(), tap its parts as a player would, and
 * compare the result with the managers that hold the state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/ui/DialogSetting.h"
#include "tests/game/flow/HomeFixture.h"

namespace douse::test {
namespace {

class SettingsTest : public HomeTest {
protected:
    DialogSetting* openSettings() {
        auto* settings = open<DialogSetting>(DialogType::setting);
        // ASSERT_NE cannot be used in a function that returns a value, so each caller asserts on
        // the result again before using it.
        EXPECT_NE(settings, nullptr);
        return settings;
    }
    // Every text on screen that comes from the texts of the language, with its key.
    static std::vector<std::pair<std::string, Text*>> localisedTexts() {
        std::vector<std::pair<std::string, Text*>> out;
        // Hidden objects and those without a Text are left out, so the list holds just what the
        // player can see.
        for (LocalizationText* l : GameObject::findObjectsOfType<LocalizationText>())
            if (Text* t = l->gameObject()->getComponent<Text>(); t && l->gameObject()->activeInHierarchy())
                out.emplace_back(l->key, t);
        return out;
    }
};

TEST_F(SettingsTest, TheLanguageButtonStepsThroughTheFourteenLanguagesAndEveryTextFollowsAtOnce) {
    LocalizationManager& texts = LocalizationManager::Instance();
    ASSERT_EQ(texts.getLanguage(), "English");
    DialogSetting* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->language->text, "ENGLISH");
    // Taken once, before the first press. The same Text objects are checked after each press, so
    // they must change in place without the dialog being reopened.
    const auto onScreen = localisedTexts();
    ASSERT_GE(onScreen.size(), 8u);  // Home's buttons and the dialog's words

    std::vector<std::string> visited;
    // A set, so languages that share the same title count once.
    std::set<std::string> titles;
    for (size_t press = 0; press < LocalizationManager::languages().size(); ++press) {
        tap(settings->languageBtn.get());
        visited.push_back(texts.getLanguage());
        SCOPED_TRACE(visited.back());
        EXPECT_EQ(PrefManager::getLocalizetion(), visited.back());  // saved at each press
        EXPECT_EQ(settings->language->text, texts.getLanguageName());
        EXPECT_EQ(Text::language(), visited.back());  // the font that covers the script
        for (auto& [key, text] : onScreen) EXPECT_EQ(text->text, texts.getLocalizeString(key)) << key;
        titles.insert(GameObject::find("setting/panel/title")->getComponent<Text>()->text);
    }
    std::vector<std::string> expected;
    // The first press leaves English, so the expected order starts at index 1. With 14 languages,
    // i = 14 wraps to index 0, the starting language.
    for (size_t i = 1; i <= LocalizationManager::languages().size(); ++i)
        expected.push_back(LocalizationManager::languages()[i % LocalizationManager::languages().size()].first);
    EXPECT_EQ(visited, expected);  // and the fourteenth press is back at English
    EXPECT_GE(titles.size(), 12u);  // the title is written in (nearly) every language its own way
    EXPECT_EQ(settings->language->text, "ENGLISH");
}

TEST_F(SettingsTest, TheTenthTapOnTheVersionOpensTheTestModeAndEveryFurtherTapToo) {
    DialogSetting* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    GameObject* area = settings->testArea.get();
    ASSERT_NE(area, nullptr);
    LogCapture log;
    // A known start for the sums: 7 coins stay 7 for nine taps, the tenth adds 1000 to give 1007,
    // and the eleventh gives 2007.
    PrefManager::setCoin(7);
    for (int i = 0; i < 9; ++i) tap(area);
    EXPECT_EQ(settings->testModeCount, 9);
    EXPECT_FALSE(HintHelpter::openEdit);
    EXPECT_FALSE(log.has(LogLevel::Error, "open test mode"));
    EXPECT_EQ(PrefManager::getCoin(), 7);
    tap(area);
    EXPECT_TRUE(HintHelpter::openEdit);
    EXPECT_EQ(log.countOf(LogLevel::Error, "open test mode"), 1);
    EXPECT_EQ(PrefManager::getCoin(), 1007);
    tap(area);
    EXPECT_EQ(log.countOf(LogLevel::Error, "open test mode"), 2);
    EXPECT_EQ(PrefManager::getCoin(), 2007);

    settings->Close();  // the count belongs to the dialog
    run(0.5);
    // This switch is static and outlives the dialog, so it is cleared by hand. Otherwise the check
    // after the next nine taps would see the old value.
    HintHelpter::openEdit = false;
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->testModeCount, 0);
    // The area is fetched again from the new dialog, because the earlier pointer belonged to the
    // closed one.
    for (int i = 0; i < 9; ++i) tap(settings->testArea.get());
    EXPECT_FALSE(HintHelpter::openEdit);
    EXPECT_EQ(PrefManager::getCoin(), 2007);
}

}  // namespace
}  // namespace douse::test
