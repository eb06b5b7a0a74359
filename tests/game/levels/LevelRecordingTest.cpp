#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/tools/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

struct Level {
    std::string section;
    std::string scene;
};

void PrintTo(const Level& level, std::ostream* os) { *os << level.scene; }

class LevelRecordingTest : public PlayTest, public ::testing::WithParamInterface<Level> {};

// A level's recording wins it with three stars, every recorded tap landing on its object, and
// doing nothing does not win it (as the validator checks the whole catalogue; these run the
// levels that lean most on the mechanisms and props as ordinary tests).
TEST_P(LevelRecordingTest, WinsWithThreeStarsAndDoingNothingDoesNot) {
    const Level& level = GetParam();
    auto text = Resources::loadText(hintResourcePath(level.section, level.scene));
    ASSERT_TRUE(text) << level.scene;
    std::string error;
    auto recording = HintBeanList::parse(*text, error);
    ASSERT_TRUE(recording) << error;
    LevelRunner runner(*engine);
    LevelRunResult r = runner.run(level.scene, recording->hints);
    EXPECT_TRUE(r.won) << "exploded " << r.exploded << ", retry " << r.retryShown << ", time " << r.levelTime;
    EXPECT_EQ(r.stars, 3) << r.timeUsed << " s of fuse used";
    EXPECT_EQ(r.taps, static_cast<int>(recording->hints.size()));
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_FALSE(runner.run(level.scene, {}).won);
}

// Levels 1..count of a section, named as the catalogue names them.
void addSection(std::vector<Level>& out, const std::string& section, int count) {
    for (int n = 1; n <= count; ++n) out.push_back({section, section + "_" + std::to_string(n)});
}

std::vector<Level> levels() {
    std::vector<Level> all = {{"Section_1", "Section_1_9"}, {"Section_1", "Section_1_10"}};
    addSection(all, "shower", 8);
    addSection(all, "sliderA", 8);
    addSection(all, "seesaw", 9);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRecordingTest, ::testing::ValuesIn(levels()),
                         [](const ::testing::TestParamInfo<Level>& info) { return info.param.scene; });

}  // namespace
}  // namespace douse::test
