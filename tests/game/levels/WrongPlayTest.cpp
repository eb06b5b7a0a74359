#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/tools/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// A wrong way to play a level, after which it can no longer be won, and how soon (level
// seconds from the load) the attempt must have ended: by the retry countdown or by the man
// blowing up, never by leaving the player to watch a man who cannot be saved until the fuse
// runs out. (The solutions themselves are checked by the level validator.)
struct WrongPlay {
    const char* scene;
    const char* what;
    std::vector<std::pair<float, int>> taps;  // (level seconds, index of the tappable object)
    float endsWithin;
};

void PrintTo(const WrongPlay& play, std::ostream* os) {
    *os << play.scene << ": " << play.what << ";";
    for (auto [time, index] : play.taps) *os << " " << index << "@" << time;
}

class WrongPlayTest : public PlayTest, public ::testing::WithParamInterface<WrongPlay> {};

TEST_P(WrongPlayTest, EndsTheAttemptSoon) {
    const WrongPlay& play = GetParam();
    std::vector<HintBean> steps;
    for (auto [time, index] : play.taps) steps.push_back({time, index, -1});
    LevelRunner runner(*engine);
    LevelRunResult r = runner.run(play.scene, steps);
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.retryShown || r.exploded) << "nothing ended the attempt after " << r.levelTime << " s";
    EXPECT_LE(r.levelTime, play.endsWithin);
}

// Indices follow the order of the tappable objects under "sprites" in each scene.
const WrongPlay kWrongPlays[] = {
    // Free Fall: a hard landing breaks his neck.
    {"fall_2", "through the portal before the ramp is gone", {{1, 1}}, 9},
    {"fall_2", "the ramp goes too late", {{1, 1}, {6, 0}}, 9},
    {"fall_5", "the weight breaks the glass while the lid covers the pool", {{1, 1}}, 6},
    {"fall_5", "the lid goes after the glass broke", {{1, 1}, {3, 0}}, 6},
    {"fall_7", "the loose thorn under the ceiling pops the balloon over the ground", {{1, 2}}, 9},
    {"fall_7", "the lid gone, the thorn still under the ceiling", {{1, 0}, {2, 2}}, 9},
    {"fall_7", "the thorn goes too late", {{1, 2}, {7, 1}}, 9},
    {"fall_7", "the lid left on the pool takes his fall", {{1, 1}, {2, 2}}, 11},

    // Showers.
    {"shower_2", "the big crate lands on the small one", {{1.0f, 1}, {2.5f, 0}}, 8},
    {"shower_2", "the pair drops at once and falls apart", {{1.0f, 1}, {1.2f, 0}}, 7},
    {"shower_3", "the ramp goes before the stone", {{1.0f, 2}, {2.0f, 1}, {3.0f, 0}}, 6},
    {"shower_4", "the crate drops while the lift is away", {{1.0f, 0}, {3.0f, 1}}, 7},
    {"shower_5", "the ledge goes and the crate falls on the man", {{1.0f, 0}, {2.0f, 2}}, 5},
    {"shower_6", "the stone drops while the gate is down", {{1.0f, 0}, {2.8f, 1}}, 8},
    {"shower_7", "the heavy crate lands on the small one", {{1.0f, 1}, {5.0f, 0}}, 8},
    {"shower_8", "the stone misses the lift", {{1.0f, 0}, {2.0f, 1}, {3.0f, 2}}, 7},
    {"shower_8", "the small crate is still on the glass", {{1.0f, 1}, {3.6f, 2}, {6.0f, 0}}, 9},

    // Slides.
    {"sliderA_2", "the plank goes while the pool is away", {{2.0f, 0}}, 6},
    {"sliderA_4", "the ball reaches the trapdoor while it is open", {{3.0f, 0}}, 9},
    {"sliderA_4", "the ball meets the closing trapdoor", {{0.3f, 0}}, 5},
    {"sliderA_6", "the ball rolls over the lid before it goes", {{1.0f, 0}, {4.0f, 1}}, 10},
    {"sliderA_7", "the ball leaves the shuttle away from the funnel", {{3.0f, 0}, {3.5f, 1}}, 10},
    {"sliderA_8", "the ball reaches the trapdoor while it is open", {{0.5f, 2}, {1.0f, 0}, {3.0f, 1}}, 10},
    {"sliderA_8", "the pool's lid is left on", {{1.0f, 0}, {1.7f, 1}}, 7},

    // Seesaws.
    {"seesaw_2", "the weight falls before the board goes", {{1.0f, 1}, {2.0f, 0}}, 6},
    {"seesaw_2", "only the weight", {{1.0f, 1}}, 6},
    {"seesaw_3", "the weight falls before the man is on the beam", {{1.0f, 1}, {2.2f, 0}}, 10},
    {"seesaw_5", "the weight falls after the block is back", {{1.0f, 0}, {2.5f, 1}}, 7},
    {"seesaw_6", "the balloon goes before the board", {{1.0f, 0}, {2.0f, 1}}, 6},
    {"seesaw_7", "the gate is closing when he flies", {{1.0f, 0}}, 7},
    {"seesaw_7", "the gate is closed again when he flies", {{3.4f, 0}}, 9},
    {"seesaw_8", "the balloon goes before the man is on the beam", {{1.0f, 0}, {2.0f, 2}, {2.2f, 1}}, 8},
    {"seesaw_8", "the block is tapped too early", {{1.0f, 1}, {1.5f, 2}, {3.2f, 0}}, 9},
    {"seesaw_9", "the hopper opens before the man is on the beam", {{1.0f, 2}, {2.0f, 0}, {2.2f, 1}}, 8},
    {"seesaw_9", "he lands on a beam the rocks hold down", {{1.0f, 2}, {2.0f, 1}, {3.0f, 0}}, 8},
    {"seesaw_9", "the hopper opens after the block is back", {{1.0f, 0}, {2.0f, 1}, {3.5f, 2}}, 9},

    // Breezes (the hair dryer).
    {"fan_3", "blown over the closed lid", {{1.0f, 1}}, 12},
    {"fan_3", "the dryer before the lid", {{1.0f, 1}, {3.0f, 0}}, 12},
    {"fan_4", "dropped before the tub came", {{1.0f, 1}}, 10},
    {"fan_4", "dropped, then the dryer", {{1.0f, 1}, {1.5f, 0}}, 10},
    {"fan_5", "lands on the lid", {{1.0f, 1}}, 10},
    {"fan_6", "no glue: the tub slides past", {{1.0f, 0}, {5.0f, 2}}, 12},
    {"fan_6", "dropped first", {{1.0f, 2}}, 10},
    {"fan_6", "dropped before the tub is under him", {{1.0f, 1}, {2.0f, 0}, {2.5f, 2}}, 12},
    {"fan_7", "the balloon popped before it rose", {{1.0f, 2}}, 6},
    {"fan_7", "popped under the roof", {{1.0f, 1}, {1.5f, 0}, {3.5f, 2}}, 8},
    {"fan_7", "never popped: off past the top right", {{1.0f, 1}, {1.5f, 0}}, 12},
    {"fan_8", "the ball came while the crate held him", {{1.0f, 2}, {4.0f, 0}, {4.5f, 1}}, 14},
};

INSTANTIATE_TEST_SUITE_P(Levels, WrongPlayTest, ::testing::ValuesIn(kWrongPlays),
                         [](const ::testing::TestParamInfo<WrongPlay>& info) {
                             return std::string(info.param.scene) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace douse::test
