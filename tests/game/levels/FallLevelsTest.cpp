#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// A wrong way to play a Free Fall level: taps as (seconds into the level, tappable index).
struct WrongPlay {
    const char* scene;
    std::vector<std::pair<float, int>> taps;
    float lostBy;  // level seconds by which the attempt must have ended
};

void PrintTo(const WrongPlay& p, std::ostream* os) {
    *os << p.scene;
    for (auto& [t, i] : p.taps) *os << " " << i << "@" << t;
}

class FallWrongPlayTest : public PlayTest, public ::testing::WithParamInterface<WrongPlay> {};

// A wrong play must end the attempt soon, by the retry countdown or by the man blowing up (a
// neck broken by a hard landing), never leave the player watching a man who cannot be saved.
TEST_P(FallWrongPlayTest, EndsSoonWithoutAWin) {
    const WrongPlay& play = GetParam();
    std::vector<HintBean> steps;
    for (auto& [t, i] : play.taps) steps.push_back({t, i, -1});
    LevelRunner runner(*engine);
    LevelRunResult r = runner.run(play.scene, steps);
    ASSERT_TRUE(r.loaded);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_FALSE(r.won);
    EXPECT_TRUE(r.retryShown || r.exploded) << "nothing ended it in " << r.levelTime << " s";
    EXPECT_LE(r.levelTime, play.lostBy);
}

INSTANTIATE_TEST_SUITE_P(Fall, FallWrongPlayTest,
                         ::testing::Values(
                             // The man through the portal before the ramp is gone hits it hard.
                             WrongPlay{"fall_2", {{1, 1}}, 9},
                             WrongPlay{"fall_2", {{1, 1}, {6, 0}}, 9},
                             // The weight breaks the glass while the lid still covers the pool.
                             WrongPlay{"fall_5", {{1, 1}}, 6},
                             WrongPlay{"fall_5", {{1, 1}, {3, 0}}, 6},
                             // The balloon ride: the loose thorn left under the ceiling pops it
                             // over the ground; the lid left on the pool takes his fall.
                             WrongPlay{"fall_7", {{1, 2}}, 9},
                             WrongPlay{"fall_7", {{1, 0}, {2, 2}}, 9},
                             WrongPlay{"fall_7", {{1, 2}, {7, 1}}, 9},
                             WrongPlay{"fall_7", {{1, 1}, {2, 2}}, 11}));

}  // namespace
}  // namespace douse::test
