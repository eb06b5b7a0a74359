#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class SlidesRecordingTest : public PlayTest, public ::testing::WithParamInterface<int> {};

// Each recording wins its level with three stars, every recorded tap landing on its object.
TEST_P(SlidesRecordingTest, WinsWithThreeStars) {
    const std::string scene = "sliderA_" + std::to_string(GetParam());
    auto text = Resources::loadText(hintResourcePath("sliderA", scene));
    ASSERT_TRUE(text) << scene;
    std::string error;
    auto recording = HintBeanList::parse(*text, error);
    ASSERT_TRUE(recording) << error;
    LevelRunner runner(*engine);
    LevelRunResult r = runner.run(scene, recording->hints);
    EXPECT_TRUE(r.won) << scene << ": exploded " << r.exploded << ", retry " << r.retryShown << ", time " << r.levelTime;
    EXPECT_EQ(r.stars, 3) << scene << ": " << r.timeUsed << " s of fuse used";
    EXPECT_EQ(r.taps, static_cast<int>(recording->hints.size())) << scene;
    EXPECT_TRUE(r.problem.empty()) << scene << ": " << r.problem;
}

INSTANTIATE_TEST_SUITE_P(Slides, SlidesRecordingTest, ::testing::Range(1, 9));

// A wrong way to play one of the Slides levels, and how soon (scaled seconds from the load) the
// attempt must have ended: by the retry countdown or by the man blowing up, never by waiting for
// the fuse while the man is stuck.
struct WrongPlay {
    const char* scene;
    const char* what;
    std::vector<HintBean> taps;  // (time, index of the tappable object, -1)
    float endsWithin;
};

std::ostream& operator<<(std::ostream& out, const WrongPlay& w) { return out << w.scene << ": " << w.what; }

class SlidesWrongPlayTest : public PlayTest, public ::testing::WithParamInterface<WrongPlay> {};

TEST_P(SlidesWrongPlayTest, EndsTheAttemptSoon) {
    const WrongPlay& w = GetParam();
    LevelRunner runner(*engine);
    LevelRunResult r = runner.run(w.scene, w.taps);
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.retryShown || r.exploded) << "nothing ended the attempt after " << r.levelTime << " s";
    EXPECT_LE(r.levelTime, w.endsWithin);
}

// Indices follow the order of the tappable objects under "sprites" in each scene.
INSTANTIATE_TEST_SUITE_P(
    Slides, SlidesWrongPlayTest,
    ::testing::Values(
        WrongPlay{"sliderA_2", "the plank goes while the pool is away", {{2.0f, 0, -1}}, 6.0f},
        WrongPlay{"sliderA_4", "the ball reaches the trapdoor while it is open", {{3.0f, 0, -1}}, 9.0f},
        WrongPlay{"sliderA_4", "the ball meets the closing trapdoor", {{0.3f, 0, -1}}, 5.0f},
        WrongPlay{"sliderA_6", "the ball rolls over the lid before it goes", {{1.0f, 0, -1}, {4.0f, 1, -1}}, 10.0f},
        WrongPlay{"sliderA_7", "the ball leaves the shuttle away from the funnel", {{3.0f, 0, -1}, {3.5f, 1, -1}}, 10.0f},
        WrongPlay{"sliderA_8", "the ball reaches the trapdoor while it is open",
                  {{0.5f, 2, -1}, {1.0f, 0, -1}, {3.0f, 1, -1}}, 10.0f},
        WrongPlay{"sliderA_8", "the pool's lid is left on", {{1.0f, 0, -1}, {1.7f, 1, -1}}, 7.0f}),
    [](const ::testing::TestParamInfo<WrongPlay>& info) { return std::string(info.param.scene) + "_" + std::to_string(info.index); });

}  // namespace
}  // namespace douse::test
