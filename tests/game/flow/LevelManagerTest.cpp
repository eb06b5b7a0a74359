/*
 * Checks the parser of the section list by itself, then the level catalogue built from such a list
 * and from the saved stars and unlock values. The fixture's three sections have four, three and
 * two levels. LevelManager keeps its catalogue, star sums and current indexes as static state, so
 * a table of cases that needs a fresh start resets it for each row before writing the save. Calls
 * that start a scene set the indexes at once, while the scene itself is looked up after a frame.
 */
#include <gtest/gtest.h>

#include "game/core/MessageManager.h"
#include "game/flow/PackagingError.h"
#include "game/flow/SectionConfig.h"
#include "tests/game/flow/FlowFixture.h"

using namespace douse;
using douse::test::FlowTest;

TEST(SectionConfigTest, ReadsOneSectionPerNonEmptyLineWhateverTheLineEnds) {
    std::string error;
    // The text mixes three endings: CR LF, a lone CR after B and none after C. The blank lines
    // yield no section.
    auto sections = SectionConfig::parse(
        "\r\n{\"unlockStarCount\": 0, \"name\": \"A\", \"sceneName\": [1, 2]}\r\n\r\n"
        "{\"unlockStarCount\": 5, \"name\": \"B\", \"sceneName\": [7], \"starGeted\": 3}\r"
        "{\"unlockStarCount\": 9, \"name\": \"C\", \"sceneName\": [4, 3, 2]}",
        "cfg", error);
    ASSERT_TRUE(sections) << error;
    ASSERT_EQ(sections->size(), 3u);
    EXPECT_EQ((*sections)[1].name, "B");
    EXPECT_EQ((*sections)[1].unlockStarCount, 5);
    EXPECT_EQ((*sections)[1].starGeted, 0);  // computed later, never read from the file
    // File order is kept, not sorted, because the position in this list is the level index.
    EXPECT_EQ((*sections)[2].sceneName, (std::vector<int>{4, 3, 2}));
}

TEST(SectionConfigTest, ABadLineIsNamedByItsNumberAndProblem) {
    // The blank second line is skipped but still counted, so the bad line is number 3.
    const std::string good = "{\"unlockStarCount\": 0, \"name\": \"A\", \"sceneName\": [1]}\n\n";
    struct Case {
        std::string line, problem;
    };
    for (const Case& c : std::vector<Case>{
             {"{\"unlockStarCount\": 0, \"name\": \"B\"", "not valid JSON"},
             {"[1, 2]", "expected a JSON object"},
             {"{\"name\": \"B\", \"sceneName\": [1]}", "missing \"unlockStarCount\""},
             {"{\"unlockStarCount\": -1, \"name\": \"B\", \"sceneName\": [1]}", "\"unlockStarCount\" must be a whole number from 0"},
             {"{\"unlockStarCount\": 1.5, \"name\": \"B\", \"sceneName\": [1]}", "\"unlockStarCount\" must be a whole number from 0"},
             {"{\"unlockStarCount\": 0, \"sceneName\": [1]}", "missing \"name\""},
             {"{\"unlockStarCount\": 0, \"name\": \"\", \"sceneName\": [1]}", "\"name\" must be a non-empty text"},
             {"{\"unlockStarCount\": 0, \"name\": \"B\", \"sceneName\": []}", "\"sceneName\" must be a non-empty array"},
             {"{\"unlockStarCount\": 0, \"name\": \"B\", \"sceneName\": [1, \"2\"]}", "\"sceneName\" must hold whole numbers"},
         }) {
        std::string error;
        EXPECT_FALSE(SectionConfig::parse(good + c.line + "\n", "LevelConfig/sectionConfig", error)) << c.line;
        EXPECT_NE(error.find("LevelConfig/sectionConfig line 3: " + c.problem), std::string::npos) << error;
    }
}

TEST_F(FlowTest, BuildsTheCatalogueWithStarSumsFromTheSave) {
    PrefManager::setStar(0, 0, 3);
    PrefManager::setStar(0, 3, 2);
    PrefManager::setStar(1, 2, 1);
    PrefManager::setStar(1, 3, 3);  // past the section's three levels: not counted
    EXPECT_EQ(LevelManager::getSectionCount(), 3);
    EXPECT_EQ(LevelManager::getSection(0).starGeted, 5);
    EXPECT_EQ(LevelManager::getSection(1).starGeted, 1);
    EXPECT_EQ(LevelManager::getSection(2).totalStars, 6);  // the file's 99 is overwritten
    // Three stars for each of 4 + 3 + 2 levels.
    EXPECT_EQ(LevelManager::totalStars, 27);
    EXPECT_EQ(LevelManager::totalStarGeted, 6);
    EXPECT_EQ(LevelManager::getSection(3).name, "Section_1");  // past the end: section 0
    EXPECT_EQ(LevelManager::getLevelCountBeforeSection(2), 7);
}

TEST_F(FlowTest, StarUpdateMovesSectionAndTotalByTheSameDifference) {
    PrefManager::setStar(1, 1, 2);
    // Builds the sums now, at 2 stars, so that the changes below arrive as an update and not as
    // part of the first count.
    LevelManager::init();
    ASSERT_EQ(LevelManager::totalStarGeted, 2);
    PrefManager::setStar(1, 1, 3);
    PrefManager::setStar(1, 2, 2);
    // The message carries the section index. Section 1 goes from 2 to 3 + 2 = 5 stars, and the
    // total moves by the same +3.
    MessageManager::instance().Publish(Event::STARS_UPDATE, 1);
    EXPECT_EQ(LevelManager::getSection(1).starGeted, 5);
    EXPECT_EQ(LevelManager::totalStarGeted, 5);
    PrefManager::setStar(1, 1, 0);  // a lower count is a negative difference
    // The section now has 0 + 2 = 2 stars, a difference of -3, which takes the total from 5 back
    // to 2.
    MessageManager::instance().Publish(Event::STARS_UPDATE, 1);
    EXPECT_EQ(LevelManager::totalStarGeted, 2);
    EXPECT_EQ(LevelManager::totalStars, 27);
}

TEST_F(FlowTest, LevelNamesForPlayerAndAnalytics) {
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 2;
    // Levels are numbered from 1 through all sections: 4 in section 0, then the third of section 1
    // is 7.
    EXPECT_EQ(LevelManager::getLevelName(), "7");
    EXPECT_EQ(LevelManager::getAnalyticLevelName(), "Section_2-3");
    // Index 0 leads to the first number in the section's scene list, here 3.
    EXPECT_EQ(LevelManager::levelSceneName(LevelManager::getSection(1), 0), "Section 2_3");
}

TEST_F(FlowTest, UnlockRules) {
    struct Case {
        int stars;                // earned in section 0
        std::vector<int> unlock;  // unlock values per section
        std::vector<bool> sectionUnlocked, sectionCleared;
    };
    // Section 1 opens at 8 stars, so the rows with 7 and 8 lie on either side of the limit.
    // Cleared means that the unlock value has reached the level count, whatever the stars: in the
    // last row section 2 is cleared yet still locked.
    for (const Case& c : std::vector<Case>{
             {0, {0, 0, 0}, {true, false, false}, {false, false, false}},
             {7, {3, 0, 0}, {true, false, false}, {false, false, false}},
             {8, {4, 0, 0}, {true, true, false}, {true, false, false}},
             {12, {4, 3, 2}, {true, true, false}, {true, true, true}},
         }) {
        LevelManager::reset();
        // Fills the levels from the front with up to three stars each: 7 becomes 3, 3, 1, 0. The
        // four levels hold 12 at most.
        for (int l = 0; l < 4; ++l) PrefManager::setStar(0, l, std::min(3, std::max(0, c.stars - 3 * l)));
        progress(c.unlock);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(LevelManager::isSectionUnlocked(s), c.sectionUnlocked[s]) << c.stars << " stars, section " << s;
            EXPECT_EQ(LevelManager::isSectionCleared(s), c.sectionCleared[s]) << c.stars << " stars, section " << s;
        }
    }
    // Inside the current section: every passed level and the first unpassed one.
    LevelManager::sectionIndex = 0;
    PrefManager::setUnlockLevel(0, 2);
    EXPECT_TRUE(LevelManager::isLevelUnlocked(0));
    EXPECT_TRUE(LevelManager::isLevelUnlocked(2));
    EXPECT_FALSE(LevelManager::isLevelUnlocked(3));
}

TEST_F(FlowTest, ContinueSectionAndLevel) {
    struct Case {
        const char* what;
        int stars;                // spread over section 0
        std::vector<int> unlock;
        int section, level;       // what continueGamePlay starts
        std::string scene;
    };
    // Moving on to an untouched section 1 takes both every level of section 0 passed and the 8
    // stars. When the stars are lacking, the unlock value 4 is past the end, so the last level,
    // index 3, is played again.
    for (const Case& c : std::vector<Case>{
             {"fresh", 0, {0, 0, 0}, 0, 0, "Section_1_1"},
             {"inside section 0", 5, {2, 0, 0}, 0, 2, "Section_1_3"},
             {"section 0 passed, 1 unlocked, nothing in 1", 9, {4, 0, 0}, 1, 0, "Section 2_3"},
             {"1 unlocked but 0 not wholly passed", 9, {3, 0, 0}, 0, 3, "Section_1_4"},
             {"0 passed but 1 lacks stars", 7, {4, 0, 0}, 0, 3, "Section_1_4"},
             {"something passed in 1", 12, {4, 1, 0}, 1, 1, "Section 2_1"},
         }) {
        LevelManager::reset();
        for (int l = 0; l < 4; ++l) PrefManager::setStar(0, l, std::min(3, std::max(0, c.stars - 3 * l)));
        progress(c.unlock);
        LevelManager::sectionIndex = 2;  // the walk starts from scratch
        LevelManager::continueGamePlay();
        EXPECT_EQ(LevelManager::sectionIndex, c.section) << c.what;
        EXPECT_EQ(LevelManager::levelIndex, c.level) << c.what;
        EXPECT_EQ(loadedAfterFrame(), c.scene) << c.what;
    }
}

TEST_F(FlowTest, EveryLevelPassedReplaysTheLastLevelOfTheLastSection) {
    for (int s = 0; s < 3; ++s)
        for (int l = 0; l < 4; ++l) PrefManager::setStar(s, l, 3);
    // Each value equals its section's level count, so there is no unpassed level to go on to.
    progress({4, 3, 2});
    LevelManager::continueGamePlay();
    EXPECT_EQ(LevelManager::sectionIndex, 2);
    EXPECT_EQ(LevelManager::levelIndex, 1);
    EXPECT_EQ(loadedAfterFrame(), "Section_3_6");
}

TEST_F(FlowTest, PlayGameLogsPlayAndCountsRepeatsOfTheSameScene) {
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 9;  // past the end: the last level
    LevelManager::playGame();
    EXPECT_EQ(LevelManager::levelIndex, 3);
    EXPECT_EQ(LevelManager::sameLevelCount, 0);
    EXPECT_EQ(loadedAfterFrame(), "Section_1_4");
    auto events = Analytics::recentEvents();
    // One event only, and it names the level after clamping, not the 9 that was set.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_0_3");
    EXPECT_EQ(events[0].params.at("status"), "play");

    struct Step {
        int section, level, sameLevelCount;
    };
    // The first step repeats the 0/3 played above, hence 1. Only plays in direct succession count:
    // 0/3 starts again from 0 once 1/0 has come between.
    for (const Step& s : std::vector<Step>{{0, 3, 1}, {0, 3, 2}, {1, 0, 0}, {1, 0, 1}, {0, 3, 0}}) {
        LevelManager::sectionIndex = s.section;
        LevelManager::levelIndex = s.level;
        LevelManager::playGame();
        frame();
        EXPECT_EQ(LevelManager::sameLevelCount, s.sameLevelCount) << s.section << "/" << s.level;
    }
}

TEST_F(FlowTest, PlayNext) {
    struct Case {
        const char* what;
        int stars;  // spread over section 0
        int section, level;
        std::string scene;
        int nextSection, nextLevel;
        bool tip;
    };
    // When the next section lacks stars, sectionIndex has already moved on to it as the selection
    // screen opens. After the very last level the level index stays one past the end, 2 in a
    // section of two levels; playGame clamps such a value.
    for (const Case& c : std::vector<Case>{
             {"inside a section", 0, 0, 1, "Section_1_3", 0, 2, false},
             {"into an unlocked section", 8, 0, 3, "Section 2_3", 1, 0, false},
             {"next section lacks stars", 7, 0, 3, "Section", 1, 0, true},
             {"the very last level", 12, 2, 1, "Section", 2, 2, false},
         }) {
        LevelManager::reset();
        // A static flag of another class: the row that raises it would otherwise spoil the next
        // one.
        SectionController::showStarUnlockTip = false;
        for (int l = 0; l < 4; ++l) PrefManager::setStar(0, l, std::min(3, std::max(0, c.stars - 3 * l)));
        LevelManager::sectionIndex = c.section;
        LevelManager::levelIndex = c.level;
        LevelManager::playNext();
        EXPECT_EQ(loadedAfterFrame(), c.scene) << c.what;
        EXPECT_EQ(LevelManager::sectionIndex, c.nextSection) << c.what;
        EXPECT_EQ(LevelManager::levelIndex, c.nextLevel) << c.what;
        EXPECT_EQ(SectionController::showStarUnlockTip, c.tip) << c.what;
    }
}

TEST_F(FlowTest, ABrokenConfigurationStopsWithTheLineNamed) {
    // The real stop ends the process. Throwing leaves init at the same point and lets the test
    // read the message.
    PackagingError::setHandlerForTests([](const std::string& message) { throw std::runtime_error(message); });
    struct Case {
        std::string text, message;
    };
    for (const Case& c : std::vector<Case>{
             {std::string(kConfig) + "{\"name\": \"Section_4\"}\n", "LevelConfig/sectionConfig line 5: missing \"unlockStarCount\""},
             {"\n\n", "holds no section"},
         }) {
        // Drops the catalogue of the row before, so that init has to read the text written next.
        LevelManager::reset();
        writeConfig(c.text);
        try {
            LevelManager::init();
            ADD_FAILURE() << "no stop for " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The handler is static and would stay in place for later tests in this process.
    PackagingError::setHandlerForTests({});
}
