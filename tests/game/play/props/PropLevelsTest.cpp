#include <gtest/gtest.h>

#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class PropLevelsTest : public PlayTest, public ::testing::WithParamInterface<const char*> {};

// The prop levels are won by their recordings and not without a tap (as the validator checks
// the levels of the catalogue).
TEST_P(PropLevelsTest, RecordingWinsAndDoingNothingDoesNot) {
    const std::string scene = GetParam();
    auto text = Resources::loadText(hintResourcePath("Section_1", scene));
    ASSERT_TRUE(text) << scene;
    std::string error;
    auto recording = HintBeanList::parse(*text, error);
    ASSERT_TRUE(recording) << error;
    LevelRunner runner(*engine);
    LevelRunResult solved = runner.run(scene, recording->hints);
    EXPECT_TRUE(solved.won) << scene << ": exploded " << solved.exploded << ", retry " << solved.retryShown
                            << ", time " << solved.levelTime;
    EXPECT_TRUE(solved.problem.empty()) << solved.problem;
    EXPECT_FALSE(runner.run(scene, {}).won) << scene;
}

INSTANTIATE_TEST_SUITE_P(Props, PropLevelsTest, ::testing::Values("Section_1_9", "Section_1_10"));

}  // namespace
}  // namespace douse::test
