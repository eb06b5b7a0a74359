/*
 * Checks how burnt seconds turn into stars and meter fill, first on starStateAt alone, then on the
 * controller's text, meter, stars and spark in a loaded level. Each star owns one third of the
 * meter, however long its phase lasts. The level test calls updateTime directly, so each row shows
 * one exact moment.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/GameController.h"
#include "game/play/StarTable.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

struct StarCase {
    float t;
    int stars;
    float fill;
};

TEST(StarTableTest, TenTenTenFuse) {
    // At 15 s, half of the second phase is gone: 2/3 - 1/3 * 0.5 = 0.5. A phase's last instant
    // still counts for it, so 10 s keeps three stars, but the fuse's end gives none.
    const StarCase cases[] = {
        {0, 3, 1.0f}, {10, 3, 0.6666667f}, {15, 2, 0.5f}, {20, 2, 0.33333334f}, {25, 1, 1.0f / 6.0f}, {30, 0, 0.0f}, {31, 0, 0.0f},
    };
    for (const StarCase& c : cases) {
        StarState s = starStateAt(c.t, 10, 10, 10);
        EXPECT_EQ(s.stars, c.stars) << "t = " << c.t;
        EXPECT_FLOAT_EQ(s.fill, c.fill) << "t = " << c.t;
    }
}

// The phase lengths are passed with the one-star phase first and the three-star phase last.
TEST(StarTableTest, MeterFallsSteadilyAcrossUnevenPhases) {
    // 4 s of three stars, 6 of two, 10 of one: the meter crosses 2/3 and 1/3 exactly where the
    // count drops, and never rises.
    float last = 2.0f;
    for (int i = 0; i <= 200; ++i) {
        float t = i * 0.1f;
        StarState s = starStateAt(t, 10, 6, 4);
        EXPECT_LE(s.fill, last + 1e-6f) << t;
        last = s.fill;
        if (s.stars == 3) EXPECT_GE(s.fill, 0.6666667f - 1e-6f) << t;
        if (s.stars == 2) EXPECT_LT(s.fill, 0.6666667f) << t;
        if (s.stars == 1) EXPECT_LT(s.fill, 0.33333334f) << t;
    }
}

// At t = 0 a three-star phase of length 0 would divide 0 by 0; it must count as used up, with its
// star still held.
TEST(StarTableTest, PhaseWithoutLengthGivesNoNaN) {
    StarState s = starStateAt(0, 5, 5, 0);
    EXPECT_EQ(s.stars, 3);
    EXPECT_FLOAT_EQ(s.fill, 0.6666667f);
}

class LevelClockTest : public PlayTest {};

// Level 1 burns 5 s of three stars, 5 of two and 10 of one: 20 s in all.
TEST_F(LevelClockTest, TextMeterStarsAndSparkFollowTheBurntTime) {
    loadLevel(0);
    frames(2);
    auto* controller = findObject<GameController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_FLOAT_EQ(controller->timeLimitTotal(), 20.0f);
    // Read before the first updateTime and before a tap lights the fuse, so this is the spark's
    // place at a full meter.
    Vec2 sparkStart = controller->spark->getComponent<RectTransform>()->anchoredPosition();
    Vec2 sparkEnd = controller->sparkEnd->getComponent<RectTransform>()->anchoredPosition();

    struct Shown {
        float t;
        const char* text;
        int stars;
        float fill;
    };
    // Seconds left are rounded up: 7.5 s burnt leaves 12.5, shown as "13s".
    const Shown table[] = {{0, "20s", 3, 1.0f},    {0.5f, "20s", 3, 0.9666667f}, {1, "19s", 3, 0.93333334f},
                           {7.5f, "13s", 2, 0.5f}, {15, "5s", 1, 1.0f / 6.0f},   {20, "0s", 0, 0.0f}};
    for (const Shown& s : table) {
        controller->updateTime(s.t);
        EXPECT_EQ(controller->timeLeft->text, s.text) << s.t;
        EXPECT_EQ(GameController::starCount, s.stars) << s.t;
        EXPECT_NEAR(controller->progress->fillAmount, s.fill, 1e-6f) << s.t;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(controller->stars[i]->activeSelf(), i < s.stars) << s.t << " star " << i;
        // Fill 1 puts the spark at its start, 0 at sparkEnd.
        Vec2 expected = sparkEnd + (sparkStart - sparkEnd) * s.fill;
        Vec2 spark = controller->spark->getComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(spark.x, expected.x, 1e-3f) << s.t;
        EXPECT_NEAR(spark.y, expected.y, 1e-3f) << s.t;
    }
}

}  // namespace
}  // namespace douse::test
