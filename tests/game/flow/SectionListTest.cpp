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
    int locked = 0;
    int needStars = 0;  // a section still waiting for its star count (0) opens at once
    for (SectionItem* item : items) {
        const Section& s = LevelManager::getSection(item->sectionIndex);
        if (s.unlockStarCount > 0) ++needStars;
        ASSERT_TRUE(item->lockObj && item->unlockTip) << s.name;
        EXPECT_EQ(item->lockObj->activeSelf(), !item->isUnlocked()) << s.name;
        if (item->isUnlocked()) continue;
        ++locked;
        EXPECT_EQ(item->unlockTip->text, "Collect " + std::to_string(s.unlockStarCount) + " stars to unlock") << s.name;
    }
    EXPECT_GT(needStars, 0);
    EXPECT_EQ(locked, needStars) << "a new player has only the sections that need no stars open";
}

}  // namespace
}  // namespace douse::test
