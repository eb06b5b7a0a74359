/*
 * Checks the easing functions through one table, kCurves, which pairs each Ease with whether its
 * values stay within 0 to 1. The table-driven tests check the end points, sample for jumps and
 * convert names both ways, while KnownMidpoints compares chosen curves with values worked out by
 * hand. SCOPED_TRACE puts the curve's name into a failure message, since many curves share the
 * same assertions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Ease.h"

using namespace douse;

namespace {

struct Curve {
    Ease ease;
    bool staysInRange;  // false for the curves that overshoot (Back, Elastic)
};

const Curve kCurves[] = {
    {Ease::Linear, true},
    {Ease::InSine, true}, {Ease::OutSine, true}, {Ease::InOutSine, true},
    {Ease::InQuad, true}, {Ease::OutQuad, true}, {Ease::InOutQuad, true},
    {Ease::InCubic, true}, {Ease::OutCubic, true}, {Ease::InOutCubic, true},
    {Ease::InQuart, true}, {Ease::OutQuart, true}, {Ease::InOutQuart, true},
    {Ease::InExpo, true}, {Ease::OutExpo, true}, {Ease::InOutExpo, true},
    {Ease::InBack, false}, {Ease::OutBack, false}, {Ease::InOutBack, false},
    {Ease::InElastic, false}, {Ease::OutElastic, false},
    {Ease::OutBounce, true}, {Ease::InBounce, true},
};

}  // namespace

TEST(EaseTest, TableCoversEveryCurve) {
    // The loops below see only the curves listed in the table, so a curve without a row would go
    // untested unnoticed; a row count that differs from kEaseCount fails here.
    EXPECT_EQ(std::size(kCurves), static_cast<size_t>(kEaseCount));
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(easeName(c.ease));
        // Compared without a tolerance: the ends must be exactly 0 and 1, not merely close.
        EXPECT_EQ(applyEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(applyEase(c.ease, 1.0f), 1.0f);
        // Outside [0, 1] is clamped.
        EXPECT_EQ(applyEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(applyEase(c.ease, 2.0f), 1.0f);
    }
}

TEST(EaseTest, CurvesAreContinuousAndInRangeWhereExpected) {
    // A wrong constant in a piecewise curve shows as a jump between close samples.
    constexpr int kSteps = 1000;
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(easeName(c.ease));
        float previous = applyEase(c.ease, 0.0f);
        float largestJump = 0.0f;
        for (int i = 1; i <= kSteps; ++i) {
            float v = applyEase(c.ease, static_cast<float>(i) / kSteps);
            largestJump = std::max(largestJump, std::fabs(v - previous));
            if (c.staysInRange) {
                // The small margin allows for float rounding at the ends of the range.
                EXPECT_GE(v, -1e-6f);
                EXPECT_LE(v, 1.0f + 1e-6f);
            }
            previous = v;
        }
        // Samples are 0.001 apart, so this permits a slope of up to about 50, enough for steep
        // curves, while a break of 0.05 or more fails.
        EXPECT_LT(largestJump, 0.05f);
    }
}

TEST(EaseTest, KnownMidpoints) {
    EXPECT_FLOAT_EQ(applyEase(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InQuad, 0.5f), 0.25f);
    // Out curves are 1 - (1 - t)^n: at 0.5, OutQuad gives 1 - 0.25 = 0.75 and OutQuart below gives
    // 1 - 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuart, 0.5f), 0.9375f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InSine, 0.5f), 1.0f - std::cos(3.14159265f / 4.0f));
    // The InOut curves are symmetric about their middle.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                   Ease::InOutBack}) {
        SCOPED_TRACE(easeName(e));
        EXPECT_NEAR(applyEase(e, 0.5f), 0.5f, 1e-6f);
        // Symmetry means f(t) + f(1 - t) = 1, so the values at 0.2 and 0.8 must add up to 1.
        EXPECT_NEAR(applyEase(e, 0.2f) + applyEase(e, 0.8f), 1.0f, 1e-5f);
    }
    // In and Out are mirror images.
    EXPECT_NEAR(applyEase(Ease::InBounce, 0.3f), 1.0f - applyEase(Ease::OutBounce, 0.7f), 1e-6f);
    EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(applyEase(Ease::InBack, 0.2f), 0.0f);
}

TEST(EaseTest, NamesRoundTrip) {
    for (const Curve& c : kCurves) {
        auto parsed = easeFromName(easeName(c.ease));
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << easeName(c.ease);
        EXPECT_EQ(*parsed, c.ease);
    }
    EXPECT_FALSE(easeFromName("Wobbly").has_value());
}
