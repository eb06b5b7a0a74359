/*
 * Holds the section catalogue, decides which level comes next and asks the scene loader for it.
 * init builds the catalogue once and sums the stars from the player data store; after that
 * onStarUpdate adjusts the sums one section at a time. The current place is the pair sectionIndex
 * and levelIndex, which callers set before playGame turns it into a scene name. continueGamePlay
 * and playNext choose that pair themselves and then go through playGame too, so clamping, repeat
 * counting and the "play" event happen in one place.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/PackagingError.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/flow/SectionConfig.h"
#include "game/flow/SectionController.h"
#include "game/services/LevelStatusEvent.h"

namespace douse {

int LevelManager::sectionIndex = 0;
int LevelManager::levelIndex = 0;
int LevelManager::totalStars = 0;
int LevelManager::totalStarGeted = 0;
int LevelManager::sameLevelCount = 0;
std::vector<Section> LevelManager::levelData;
std::string LevelManager::lastSceneName;
bool LevelManager::built = false;

namespace {

// Reads the store afresh on each call, so new stars must be saved before STARS_UPDATE is
// published.
int sumStars(int section, int levelCount) {
    int sum = 0;
    for (int l = 0; l < levelCount; ++l) sum += PrefManager::getStar(section, l);
    return sum;
}

void loadScene(const std::string& name) {
    if (SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get()) loader->loadScene(name);
    else Log::error("no scene loader to load \"" + name + "\"");
}

}  // namespace

void LevelManager::init() {
    if (built) return;
    built = true;
    MessageManager::instance().Subscribe(Event::STARS_UPDATE, Handler<void(int)>(&LevelManager::onStarUpdate));
    std::optional<std::string> text = Resources::loadText(SectionConfig::kResourcePath);
    if (!text) PackagingError::stop(std::string("the section configuration \"") + SectionConfig::kResourcePath + "\" is missing");
    std::string error;
    auto sections = SectionConfig::parse(*text, SectionConfig::kResourcePath, error);
    if (!sections) PackagingError::stop("bad section configuration: " + error);
    if (sections->empty()) PackagingError::stop(std::string("the section configuration \"") + SectionConfig::kResourcePath + "\" holds no section");
    for (size_t s = 0; s < sections->size(); ++s) {
        Section section = (*sections)[s];
        section.starGeted = sumStars(static_cast<int>(s), section.levelCount());
        section.totalStars = section.levelCount() * 3;
        // The totals are added up from their present values, so they must be 0 at this point;
        // reset zeroes them for a rebuild.
        totalStarGeted += section.starGeted;
        totalStars += section.totalStars;
        levelData.push_back(std::move(section));
    }
}

void LevelManager::reset() {
    if (built) MessageManager::instance().Unsubscribe(Event::STARS_UPDATE, Handler<void(int)>(&LevelManager::onStarUpdate));
    built = false;
    levelData.clear();
    lastSceneName.clear();
    sectionIndex = levelIndex = totalStars = totalStarGeted = sameLevelCount = 0;
}

const Section& LevelManager::getSection(int index) {
    init();
    // Falling back to section 0 needs at least one section, which init guarantees by stopping the
    // game on an empty configuration.
    if (index < 0 || index >= static_cast<int>(levelData.size())) index = 0;
    return levelData[index];
}

int LevelManager::getSectionCount() {
    init();
    return static_cast<int>(levelData.size());
}

const Section& LevelManager::getCurrentSection() { return getSection(sectionIndex); }

int LevelManager::getLevelCountBeforeSection(int index) {
    init();
    int count = 0;
    // An index past the end adds up every section. With sections of 20 and 25 levels, index 1
    // gives 20, and index 2 or more gives 45.
    for (int s = 0; s < index && s < static_cast<int>(levelData.size()); ++s) count += levelData[s].levelCount();
    return count;
}

std::string LevelManager::getLevelName() {
    return std::to_string(getLevelCountBeforeSection(sectionIndex) + levelIndex + 1);
}

std::string LevelManager::getAnalyticLevelName() {
    std::string name = getCurrentSection().name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + "-" + std::to_string(levelIndex + 1);
}

bool LevelManager::isSectionUnlocked(int index) { return totalStarGeted >= getSection(index).unlockStarCount; }

// The unlock value counts passed levels, so a section of 20 is cleared at 20, one more than its
// last index.
bool LevelManager::isSectionCleared(int index) {
    return PrefManager::getUnlockLevel(index) >= getSection(index).levelCount();
}

// With an unlock value of 3, levels 0 to 3 are open: three passed and the next one to play.
bool LevelManager::isLevelUnlocked(int level) { return level <= PrefManager::getUnlockLevel(sectionIndex); }

// Searches from the last section back, skipping those that need more stars than the player has. It
// takes the first one already begun, or not begun but directly after a cleared one. With 20 levels
// each, enough stars and unlock values 20, 5, 0, section 2 fails because section 1 has only 5
// passed, so section 1 is chosen. If nothing matches, the result is 0.
int LevelManager::getContinueSectionIndex() {
    init();
    sectionIndex = 0;
    for (int s = static_cast<int>(levelData.size()) - 1; s >= 0; --s) {
        if (levelData[s].unlockStarCount > totalStarGeted) continue;
        if (PrefManager::getUnlockLevel(s) != 0) {
            sectionIndex = s;
            break;
        }
        if (s == 0) break;
        if (PrefManager::getUnlockLevel(s - 1) >= levelData[s - 1].levelCount()) {
            sectionIndex = s;
            break;
        }
    }
    return sectionIndex;
}

void LevelManager::continueGamePlay() {
    sectionIndex = getContinueSectionIndex();
    // In a cleared section the unlock value equals the level count, so this replays the last
    // level.
    levelIndex = std::min(PrefManager::getUnlockLevel(sectionIndex), getCurrentSection().levelCount() - 1);
    playGame();
}

std::string LevelManager::levelSceneName(const Section& section, int level) {
    return section.name + "_" + std::to_string(section.sceneName[level]);
}

void LevelManager::playGame() {
    const Section& section = getCurrentSection();
    // playNext can leave levelIndex one past the end after the last section's final level; this
    // brings it back to a real level.
    if (levelIndex >= section.levelCount()) levelIndex = section.levelCount() - 1;
    std::string name = levelSceneName(section, levelIndex);
    // The first start of a level gives 0, an immediate second start 1; starting another level
    // returns it to 0.
    if (name == lastSceneName) {
        ++sameLevelCount;
    } else {
        sameLevelCount = 0;
        lastSceneName = name;
    }
    LevelStatusEvent::log(sectionIndex, levelIndex, "play");
    loadScene(name);
}

// Loads nothing and logs no event. The level must exist in the section, since its scene name is
// looked up without a range check.
void LevelManager::enterLevel(int section, int level) {
    sectionIndex = section;
    levelIndex = level;
    lastSceneName = levelSceneName(getCurrentSection(), levelIndex);
    sameLevelCount = 0;
}

void LevelManager::playNext() {
    ++levelIndex;
    if (levelIndex < getCurrentSection().levelCount()) {
        playGame();
        return;
    }
    if (sectionIndex < getSectionCount() - 1) {
        ++sectionIndex;
        levelIndex = 0;
        // The place has already moved on to the next section. If its stars are short, the player
        // goes to the section list with the tip flag set instead of into the level.
        if (totalStarGeted >= getCurrentSection().unlockStarCount) {
            playGame();
            return;
        }
        SectionController::showStarUnlockTip = true;
    }
    loadScene("Section");
}

void LevelManager::onStarUpdate(int index) {
    init();
    if (index < 0 || index >= static_cast<int>(levelData.size())) {
        Log::warning("STARS_UPDATE for section " + std::to_string(index) + ", which does not exist");
        return;
    }
    Section& section = levelData[index];
    int sum = sumStars(index, section.levelCount());
    // Only the difference enters the game total: a section going from 10 to 12 stars adds 2.
    // Repeating the same update therefore adds nothing.
    totalStarGeted += sum - section.starGeted;
    section.starGeted = sum;
}

}  // namespace douse
