#pragma once
#include <string>
#include <vector>

#include "game/flow/Section.h"

namespace douse {

// The level catalogue and the player's place in it; shared by every scene for the whole run.
// The catalogue is built from "LevelConfig/sectionConfig" on first use of any operation (the
// loading scene makes that use early, so a broken configuration stops the game at start).
// Progress itself lives in the player data store; only star sums are kept here, kept current
// through STARS_UPDATE.
class LevelManager {
public:
    static int sectionIndex;     // current section, written by the selection screens
    static int levelIndex;       // current level within it
    static int totalStars;       // obtainable in the whole game
    static int totalStarGeted;   // earned in the whole game
    static int sameLevelCount;   // starts of the same level scene in a row, minus one

    // Builds the catalogue if it is not built yet (the static fields above need it).
    static void init();

    // Section at index; an index at or past the end gives section 0.
    static const Section& getSection(int index);
    static int getSectionCount();
    static const Section& getCurrentSection();
    // Levels in sections 0 .. sectionIndex - 1.
    static int getLevelCountBeforeSection(int sectionIndex);
    // The global level number of the current level, as shown to the player.
    static std::string getLevelName();
    // Section name with spaces as "_", then "-" and levelIndex + 1.
    static std::string getAnalyticLevelName();
    // The section to continue with; also becomes the current section.
    static int getContinueSectionIndex();
    static void continueGamePlay();
    static void playGame();
    static void playNext();
    // Makes a level current whose scene was loaded without playGame (the command line, a tool),
    // and counts it as the last level started, so replaying it counts as the same level.
    static void enterLevel(int sectionIndex, int levelIndex);

    // Scene of level l of section s: name + "_" + sceneName[l].
    static std::string levelSceneName(const Section& section, int level);
    // Unlock rules.
    static bool isSectionUnlocked(int index);
    static bool isSectionCleared(int index);
    static bool isLevelUnlocked(int level);  // of the current section

    // Re-sums the section's stars (the STARS_UPDATE handler).
    static void onStarUpdate(int index);

    // Forgets the catalogue and every static value (tests; a new run).
    static void reset();

private:
    static std::vector<Section> levelData;
    static std::string lastSceneName;
    static bool built;
};

}  // namespace douse
