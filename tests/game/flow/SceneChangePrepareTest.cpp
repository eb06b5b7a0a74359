/*
 * Checks what is announced for decoding when a scene change is requested. The fixture puts
 * recorders in place of the scene and sprite preparers. Each accepted loadScene call must reach
 * them before a frame has run, and loadedAfterFrame then completes the change so that the next
 * request is taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/game/flow/FlowFixture.h"

namespace douse::test {
namespace {

// The covered loader names the coming scene, and the selection screens' catalogue pictures,
// for decoding ahead, when the cover starts to close.
class SceneChangePrepareTest : public FlowTest {
protected:
    SceneChangePrepareTest() {
        runtime.scenes().setScenePreparer([this](const std::string& name) { prepared.push_back(name); });
        Image::setSpritePreparer([this](const std::vector<std::string>& paths) {
            sprites.insert(sprites.end(), paths.begin(), paths.end());
        });
    }
    // The sprite preparer is static in Image and captures this, so it must not outlive the
    // fixture.
    ~SceneChangePrepareTest() override { Image::setSpritePreparer(nullptr); }

    std::vector<std::string> prepared;
    std::vector<std::string> sprites;
};

TEST_F(SceneChangePrepareTest, TheComingSceneAndItsCataloguePicturesAreNamedBeforeItLoads) {
    SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get();
    ASSERT_NE(loader, nullptr);
    LevelManager::sectionIndex = 1;
    loader->loadScene("Level");
    EXPECT_EQ(prepared, (std::vector<std::string>{"Level"}));
    // The order is that of the section's scene list, 3, 1, 2, which is also the order of its
    // levels.
    EXPECT_EQ(sprites, (std::vector<std::string>{"LevelConfig/LevelImg/Section 2/3", "LevelConfig/LevelImg/Section 2/1",
                                                 "LevelConfig/LevelImg/Section 2/2"}));
    loader->loadScene("Home");  // dropped while a change is under way
    EXPECT_EQ(prepared.size(), 1u);
    EXPECT_EQ(loadedAfterFrame(), "Level");

    // The recorder appends, so the pictures of the previous change have to go first.
    sprites.clear();
    loader->loadScene("Section");
    EXPECT_EQ(prepared.back(), "Section");
    EXPECT_EQ(sprites, (std::vector<std::string>{"LevelConfig/SectionImg/Section_1", "LevelConfig/SectionImg/Section 2",
                                                 "LevelConfig/SectionImg/Section_3"}));
    EXPECT_EQ(loadedAfterFrame(), "Section");

    sprites.clear();
    loader->loadScene("Section_1_2");
    EXPECT_EQ(prepared.back(), "Section_1_2");
    EXPECT_TRUE(sprites.empty()) << "a level names its pictures in its own file";
}

}  // namespace
}  // namespace douse::test
