/*
 * Compares the built text files of all languages with one another, taking English as the
 * reference. English must hold a fixed list of keys, and each language that
 * LocalizationManager::languages() names must parse without a warning to the same keys, with a
 * text for each. The files are read directly from the build's content directory, so neither a
 * manager instance nor a saved preference affects the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/Files.h"
#include "game/core/LocalizationFile.h"
#include "game/core/LocalizationManager.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

// The shipped texts, as the build copies them.
std::string textFile(const std::string& lan) {
    return std::string(DOUSE_BUILT_CONTENT) + "/Localization/Text/" + lan + ".txt";
}

std::string readText(const std::string& lan) {
    // A file that cannot be read comes back as an empty string, so callers have to rule that out
    // themselves before they trust a comparison.
    auto text = Files::readAllText(textFile(lan));
    return text ? *text : std::string();
}

std::set<std::string> keysOf(const std::unordered_map<std::string, std::string>& texts) {
    std::set<std::string> keys;
    // The set is sorted, so extra keys are reported in the same order on each run, which the
    // unordered map does not promise.
    for (const auto& [key, text] : texts) keys.insert(key);
    return keys;
}

TEST(LocalizationContent, EnglishHasEveryKeyTheGameAsksFor) {
    const auto english = parseLocalizationText(readText("English"), "English");
    for (const char* key : {"LEVEL_dialog_title", "time", "Day", "level_unlock_man_des", "video_unlock_man_des",
                            "full", "HINT", "SKIP", "Level", "Section_1", "Section_2", "Section_3", "Section_4",
                            "Section_5", "Section_6", "PLAY", "LEVELS", "SETTINGS", "SOUND", "MUSIC", "LANGUAGE",
                            "BACK", "NEXT", "RETRY", "HOME", "RESUME", "PAUSED", "LEVEL_COMPLETE", "LEVEL_FAILED",
                            "COMING_SOON", "LOCKED", "STARS_NEEDED", "LEVEL_LOCKED", "LOADING", "NO_INTERNET",
                            "VIDEO_LOADING", "SHOP", "FREE", "CLAIM", "DAILY_REWARD", "COINS", "SKINS", "CONTINUE",
                            "TAP_TO_REMOVE", "DRAG_TO_MOVE", "TRY_AGAIN_IN"})
        EXPECT_TRUE(english.contains(key)) << key;
    EXPECT_EQ(english.at("LEVEL_dialog_title"), "Level {0}");
    EXPECT_EQ(english.at("Day"), "Day {0}");
}

TEST(LocalizationContent, EveryLanguageHasEveryEnglishKeyWithTheSamePlaceholders) {
    const auto english = parseLocalizationText(readText("English"), "English");
    ASSERT_FALSE(english.empty());
    for (const auto& [lan, name] : LocalizationManager::languages()) {
        const std::string raw = readText(lan);
        ASSERT_FALSE(raw.empty()) << textFile(lan);
        // Made anew for each language, so the count below covers this one parse.
        test::LogCapture log;
        const auto texts = parseLocalizationText(raw, lan);
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << lan;
        for (const auto& key : keysOf(texts)) EXPECT_TRUE(english.contains(key)) << lan << " has an extra key " << key;
        for (const auto& [key, text] : english) {
            auto it = texts.find(key);
            if (it == texts.end()) {
                ADD_FAILURE() << lan << " lacks " << key;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << lan << " " << key;
            // Only presence is compared. A translation may move {0} or use it twice, but "Day {0}"
            // must not lose it and "Play" must not gain one.
            const bool wantsValue = text.find("{0}") != std::string::npos;
            EXPECT_EQ(it->second.find("{0}") != std::string::npos, wantsValue) << lan << " " << key;
        }
        // One "|" per line: a second one would silently cut the text.
        std::istringstream lines(raw);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            // Blank lines are allowed, and number has already moved on, so a reported line matches
            // the file.
            if (line.empty()) continue;
            EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 1) << lan << " line " << number;
        }
    }
}

}  // namespace
