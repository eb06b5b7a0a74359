/*
 * Loads the section selection scene and holds each of its entries against LevelManager's sections:
 * the lock object is active exactly when the entry is not unlocked, and a locked entry's tip
 * quotes the star count its own section asks for.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SectionItem.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class SectionListTest : public PlayTest {};

TEST_F(SectionListTest, LockedSectionsSayHowManyStarsOpenThem) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Section"));
    frames(3);
    auto items = GameObject::findObjectsOfType<SectionItem>();
    ASSERT_EQ(static_cast<int>(items.size()), LevelManager::getSectionCount());
    // Counted because open entries skip the tip check: if all were open the loop would pass
    // without testing one tip.
    int locked = 0;
    for (SectionItem* item : items) {
        const Section& s = LevelManager::getSection(item->sectionIndex);
        ASSERT_TRUE(item->lockObj && item->unlockTip) << s.name;
        EXPECT_EQ(item->lockObj->activeSelf(), !item->isUnlocked()) << s.name;
        if (item->isUnlocked()) continue;
        ++locked;
        EXPECT_EQ(item->unlockTip->text, "Collect " + std::to_string(s.unlockStarCount) + " stars to unlock") << s.name;
    }
    EXPECT_EQ(locked, LevelManager::getSectionCount() - 1) << "a new player has only the first section open";
}

}  // namespace
}  // namespace douse::test
