#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/hints/HintBean.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// A wrong way to play a level of the hair dryer section: taps (time in level seconds, index of
// the tappable object) after which the level can no longer be won. The attempt must end by the
// retry countdown or an explosion soon after, never leave the player waiting for the fuse.
// (The solutions themselves are checked by the level validator.)
struct WrongPlay {
    const char* scene;
    std::vector<std::pair<float, int>> taps;
    float endsWithin;  // level seconds
};

void PrintTo(const WrongPlay& play, std::ostream* os) {
    *os << play.scene << " taps";
    for (auto [time, index] : play.taps) *os << " " << index << "@" << time;
}

std::vector<HintBean> stepsOf(const WrongPlay& play) {
    std::vector<HintBean> steps;
    for (auto [time, index] : play.taps) steps.push_back({time, index, -1});
    return steps;
}

class FanLevelsTest : public PlayTest, public ::testing::WithParamInterface<WrongPlay> {};

TEST_P(FanLevelsTest, WrongPlayEndsTheAttempt) {
    const WrongPlay& play = GetParam();
    LevelRunner runner(*engine);
    LevelRunResult r = runner.run(play.scene, stepsOf(play));
    ASSERT_TRUE(r.loaded) << play.scene;
    EXPECT_FALSE(r.won) << play.scene;
    EXPECT_TRUE(r.retryShown || r.exploded) << play.scene << ": nothing ended it after " << r.levelTime << " s";
    EXPECT_LE(r.levelTime, play.endsWithin) << play.scene;
}

const WrongPlay kWrongPlays[] = {
    {"fan_3", {{1.0f, 1}}, 12},             // blown over the closed lid
    {"fan_3", {{1.0f, 1}, {3.0f, 0}}, 12},  // reverse order
    {"fan_4", {{1.0f, 1}}, 10},             // dropped before the tub came
    {"fan_4", {{1.0f, 1}, {1.5f, 0}}, 10},  // reverse order
    {"fan_5", {{1.0f, 1}}, 10},             // lands on the lid
    {"fan_6", {{1.0f, 0}, {5.0f, 2}}, 12},  // no glue: the tub slides past
    {"fan_6", {{1.0f, 2}}, 10},             // dropped first
    {"fan_6", {{1.0f, 1}, {2.0f, 0}, {2.5f, 2}}, 12},  // dropped before the tub is under him
    {"fan_7", {{1.0f, 2}}, 6},                          // balloon popped before it rose
    {"fan_7", {{1.0f, 1}, {1.5f, 0}, {3.5f, 2}}, 8},    // popped under the roof
    {"fan_7", {{1.0f, 1}, {1.5f, 0}}, 12},              // never popped: off past the top right
    {"fan_8", {{1.0f, 2}, {4.0f, 0}, {4.5f, 1}}, 14},   // the ball came while the crate held him
};

INSTANTIATE_TEST_SUITE_P(Fan, FanLevelsTest, ::testing::ValuesIn(kWrongPlays));

}  // namespace
}  // namespace douse::test
