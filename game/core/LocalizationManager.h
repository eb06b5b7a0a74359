#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/core/HandlerList.h"
#include "game/core/TextFormat.h"

namespace douse {

// The texts of the current language, lookups of texts and images by key, and the language
// switch. The player's choice is saved ("Localization_lan"); until the player makes one, the
// language follows the device at every start. Main thread only.
//
// Texts live in the resource "Localization/Text/<language>", images under
// "Localization/Image/<language>/<key>".
class LocalizationManager {
public:
    // The instance, made (and its language loaded) on first use.
    static LocalizationManager& Instance();
    // Drops the instance, so the next Instance() starts again from the saved choice and the
    // device language (tests; a restart of the game).
    static void resetInstance();

    // The 14 languages as (key, name shown to the player), in the order changeLanguage walks.
    static const std::vector<std::pair<std::string, std::string>>& languages();

    // Reads the saved language (or the device's) and loads its texts.
    LocalizationManager();

    // The text of key in the current language; "" when missing.
    std::string getLocalizeString(std::string_view key) const;
    // The text of key with value in place of "{0}"; "" when the key is missing.
    std::string getLocalizeStringFormat(std::string_view key, const FormatValue& value) const;
    // The sprite "Localization/Image/<current language>/<key>"; null when there is none.
    SpritePtr getLocalizeSprite(std::string_view key) const;

    const std::string& getLanguage() const { return currentLan; }
    // The shown name of the current language (the key itself for a saved key that is not one
    // of the 14).
    std::string getLanguageName() const;

    // Steps to the next language in table order (after the last, or an unknown one: the first).
    void changeLanguage();
    // Saves lan as the player's choice, even if current; if it differs, loads it and raises
    // onLanguageChanged.
    void setLanguage(const std::string& lan);

    // The device language as one of the 14 keys: "ChineseSimplified" is "Chinese"; anything
    // else that is not a key is "English".
    static std::string getDefaultLan();

    // Raised after a new language has been loaded.
    HandlerList<void()> onLanguageChanged;

    size_t textCount() const { return textLanguage.size(); }

private:
    void loadLanguage();
    // The one place the UI text layer learns the language, so it can pick a font that covers
    // the script (CJK, Arabic, Thai).
    void applyLanguageToTextLayer();

    std::unordered_map<std::string, std::string> textLanguage;
    std::string currentLan;
    std::unordered_map<std::string, std::string> languageName;

    static std::unique_ptr<LocalizationManager> instance_;
};

}  // namespace douse
