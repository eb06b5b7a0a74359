/*
 * Holds one language's texts in memory and answers lookups from them. The constructor picks the
 * language from the saved preference or the device, and every later switch goes through
 * setLanguage, which saves, reloads and then notifies the subscribers. Texts are replaced as a
 * whole on each load, while sprites are looked up by path on each request.
 */
#include "game/core/LocalizationManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationFile.h"
#include "game/core/PrefManager.h"

namespace douse {

std::unique_ptr<LocalizationManager> LocalizationManager::instance_;

LocalizationManager& LocalizationManager::Instance() {
    if (!instance_) instance_ = std::make_unique<LocalizationManager>();
    return *instance_;
}

// Subscribers of onLanguageChanged go with the instance, and references from Instance() dangle;
// components already awake are not added to the next one.
void LocalizationManager::resetInstance() { instance_.reset(); }

const std::vector<std::pair<std::string, std::string>>& LocalizationManager::languages() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"English", "ENGLISH"},
        {"Portuguese", "PORTUGUÊS"},
        {"Spanish", "ESPAÑOL"},
        {"German", "DEUTSCH"},
        {"French", "FRANÇAIS"},
        {"Russian", "РУССКИЙ"},
        {"Japanese", "日本語"},
        {"Korean", "한국어"},
        {"Indonesian", "Indonesian"},
        {"Arabic", "العربية"},
        {"Thai", "ไทย"},
        {"Vietnamese", "Vietnamese"},
        {"Chinese", "简体中文"},
        {"ChineseTraditional", "繁體中文"},
    };
    return table;
}

LocalizationManager::LocalizationManager() {
    for (const auto& [key, name] : languages()) languageName.emplace(key, name);
    currentLan = PrefManager::getLocalizetion();
    if (currentLan.empty()) currentLan = getDefaultLan();  // not saved: follows the device
    loadLanguage();
}

// "ChineseSimplified" is renamed before the table check, which would otherwise turn it into
// "English"; "German" passes through unchanged.
std::string LocalizationManager::getDefaultLan() {
    std::string lan = AppInfo::systemLanguage();
    if (lan == "ChineseSimplified") lan = "Chinese";
    const auto& table = languages();
    const bool known = std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == lan; });
    return known ? lan : "English";
}

void LocalizationManager::loadLanguage() {
    // Cleared first, so a missing resource leaves empty texts rather than those of the previous
    // language.
    textLanguage.clear();
    const std::string resource = "Localization/Text/" + currentLan;
    if (std::optional<std::string> text = Resources::loadText(resource))
        textLanguage = parseLocalizationText(*text, resource);
    else
        Log::warning("Localization: no text resource " + resource + "; every text of " + currentLan + " is empty");
    applyLanguageToTextLayer();
}

void LocalizationManager::applyLanguageToTextLayer() {
    Text::setLanguage(currentLan);
}

std::string LocalizationManager::getLocalizeString(std::string_view key) const {
    auto it = textLanguage.find(std::string(key));
    return it == textLanguage.end() ? std::string() : it->second;
}

std::string LocalizationManager::getLocalizeStringFormat(std::string_view key, const FormatValue& value) const {
    auto it = textLanguage.find(std::string(key));
    if (it == textLanguage.end()) return {};
    return formatWithOneValue(it->second, value, key);
}

SpritePtr LocalizationManager::getLocalizeSprite(std::string_view key) const {
    SpriteCache* cache = SpriteCache::current();
    if (!cache) return nullptr;
    const std::string path = "Localization/Image/" + currentLan + "/" + std::string(key);
    // Not every language has every image: a missing one is no override, without a warning.
    std::error_code ec;
    // The path is checked before the disk is touched, and the error_code overload makes a failed
    // file query count as no image instead of throwing.
    if (!Resources::isSafePath(path) ||
        !std::filesystem::is_regular_file(std::filesystem::path(cache->resourcesRoot()) / (path + ".png"), ec))
        return nullptr;
    return cache->load(path);
}

std::string LocalizationManager::getLanguageName() const {
    auto it = languageName.find(currentLan);
    return it == languageName.end() ? currentLan : it->second;
}

// Goes through setLanguage, so a step is also saved and announced: "English" leads to
// "Portuguese", and "ChineseTraditional" wraps round to "English".
void LocalizationManager::changeLanguage() {
    const auto& table = languages();
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == currentLan; });
    if (it == table.end() || std::next(it) == table.end())
        setLanguage(table.front().first);
    else
        setLanguage(std::next(it)->first);
}

void LocalizationManager::setLanguage(const std::string& lan) {
    // Saved before the early return, so picking the language that so far only followed the device
    // still fixes it for later starts.
    PrefManager::setLocalization(lan);
    if (lan == currentLan) return;
    currentLan = lan;
    loadLanguage();
    // Must come after loadLanguage, because the handlers read the new texts and language back
    // through this instance.
    onLanguageChanged.invoke();
}

}  // namespace douse
