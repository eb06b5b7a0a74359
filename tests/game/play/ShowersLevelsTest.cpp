#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class ShowersRecordingTest : public PlayTest, public ::testing::WithParamInterface<int> {};

// Each recording wins its level with three stars, every recorded tap landing on its object.
TEST_P(ShowersRecordingTest, WinsWithThreeStars) {
    const std::string scene = "shower_" + std::to_string(GetParam());
    auto text = Resources::loadText(hintResourcePath("shower", scene));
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

INSTANTIATE_TEST_SUITE_P(Showers, ShowersRecordingTest, ::testing::Range(1, 9));

// A wrong way to play one of the Showers levels, and how soon (scaled seconds from the load) the
// attempt must have ended: by the retry countdown or by the man blowing up, never by waiting for
// the fuse while the water cannot reach him.
struct WrongPlay {
    const char* scene;
    const char* what;
    std::vector<HintBean> taps;  // (time, index of the tappable object, -1)
    float endsWithin;
};

std::ostream& operator<<(std::ostream& out, const WrongPlay& w) { return out << w.scene << ": " << w.what; }

class ShowersWrongPlayTest : public PlayTest, public ::testing::WithParamInterface<WrongPlay> {};

TEST_P(ShowersWrongPlayTest, EndsTheAttemptSoon) {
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
    Showers, ShowersWrongPlayTest,
    ::testing::Values(
        WrongPlay{"shower_2", "the big crate lands on the small one", {{1.0f, 1, -1}, {2.5f, 0, -1}}, 8.0f},
        WrongPlay{"shower_2", "the pair drops at once and falls apart", {{1.0f, 1, -1}, {1.2f, 0, -1}}, 7.0f},
        WrongPlay{"shower_3", "the ramp goes before the stone", {{1.0f, 2, -1}, {2.0f, 1, -1}, {3.0f, 0, -1}}, 6.0f},
        WrongPlay{"shower_4", "the crate drops while the lift is away", {{1.0f, 0, -1}, {3.0f, 1, -1}}, 7.0f},
        WrongPlay{"shower_5", "the ledge goes and the crate falls on the man", {{1.0f, 0, -1}, {2.0f, 2, -1}}, 5.0f},
        WrongPlay{"shower_6", "the stone drops while the gate is down", {{1.0f, 0, -1}, {2.8f, 1, -1}}, 8.0f},
        WrongPlay{"shower_7", "the heavy crate lands on the small one", {{1.0f, 1, -1}, {5.0f, 0, -1}}, 8.0f},
        WrongPlay{"shower_8", "the stone misses the lift", {{1.0f, 0, -1}, {2.0f, 1, -1}, {3.0f, 2, -1}}, 7.0f},
        WrongPlay{"shower_8", "the small crate is still on the glass",
                  {{1.0f, 1, -1}, {3.6f, 2, -1}, {6.0f, 0, -1}}, 9.0f}),
    [](const ::testing::TestParamInfo<WrongPlay>& info) { return std::string(info.param.scene) + "_" + std::to_string(info.index); });

}  // namespace
}  // namespace douse::test
