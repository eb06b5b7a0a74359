#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

class SeesawsRecordingTest : public PlayTest, public ::testing::WithParamInterface<int> {};

// Each recording wins its level with three stars, every recorded tap landing on its object.
TEST_P(SeesawsRecordingTest, WinsWithThreeStars) {
    const std::string scene = "seesaw_" + std::to_string(GetParam());
    auto text = Resources::loadText(hintResourcePath("seesaw", scene));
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

INSTANTIATE_TEST_SUITE_P(Seesaws, SeesawsRecordingTest, ::testing::Range(1, 10));

// A wrong way to play one of the Seesaws levels, and how soon (scaled seconds from the load) the
// attempt must have ended: by the retry countdown or by the man blowing up, never by waiting for
// the fuse while the man is stuck.
struct WrongPlay {
    const char* scene;
    const char* what;
    std::vector<HintBean> taps;  // (time, index of the tappable object, -1)
    float endsWithin;
};

std::ostream& operator<<(std::ostream& out, const WrongPlay& w) { return out << w.scene << ": " << w.what; }

class SeesawsWrongPlayTest : public PlayTest, public ::testing::WithParamInterface<WrongPlay> {};

TEST_P(SeesawsWrongPlayTest, EndsTheAttemptSoon) {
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
    Seesaws, SeesawsWrongPlayTest,
    ::testing::Values(
        WrongPlay{"seesaw_2", "the weight falls before the board goes", {{1.0f, 1, -1}, {2.0f, 0, -1}}, 6.0f},
        WrongPlay{"seesaw_2", "only the weight", {{1.0f, 1, -1}}, 6.0f},
        WrongPlay{"seesaw_3", "the weight falls before the man is on the beam", {{1.0f, 1, -1}, {2.2f, 0, -1}}, 10.0f},
        WrongPlay{"seesaw_5", "the weight falls after the block is back", {{1.0f, 0, -1}, {2.5f, 1, -1}}, 7.0f},
        WrongPlay{"seesaw_6", "the balloon goes before the board", {{1.0f, 0, -1}, {2.0f, 1, -1}}, 6.0f},
        WrongPlay{"seesaw_7", "the gate is closing when he flies", {{1.0f, 0, -1}}, 7.0f},
        WrongPlay{"seesaw_7", "the gate is closed again when he flies", {{3.4f, 0, -1}}, 9.0f},
        WrongPlay{"seesaw_8", "the balloon goes before the man is on the beam",
                  {{1.0f, 0, -1}, {2.0f, 2, -1}, {2.2f, 1, -1}}, 8.0f},
        WrongPlay{"seesaw_8", "the block is tapped too early", {{1.0f, 1, -1}, {1.5f, 2, -1}, {3.2f, 0, -1}}, 9.0f},
        WrongPlay{"seesaw_9", "the hopper opens before the man is on the beam",
                  {{1.0f, 2, -1}, {2.0f, 0, -1}, {2.2f, 1, -1}}, 8.0f},
        WrongPlay{"seesaw_9", "he lands on a beam the rocks hold down", {{1.0f, 2, -1}, {2.0f, 1, -1}, {3.0f, 0, -1}}, 8.0f},
        WrongPlay{"seesaw_9", "the hopper opens after the block is back", {{1.0f, 0, -1}, {2.0f, 1, -1}, {3.5f, 2, -1}}, 9.0f}),
    [](const ::testing::TestParamInfo<WrongPlay>& info) { return std::string(info.param.scene) + "_" + std::to_string(info.index); });

}  // namespace
}  // namespace douse::test
