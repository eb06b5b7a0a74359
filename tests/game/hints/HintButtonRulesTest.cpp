/*
 * Checks the hint button's two decisions as tables of plain values, with no scene or engine.
 * hintStatusFor turns the player's facts into what a tap costs or does; hintAttentionFor takes
 * such a status, along with the start count and passed levels, and picks the hand, the shake or
 * nothing.
 */
#include <gtest/gtest.h>

#include "game/hints/HintButtonRules.h"

namespace douse::test {
namespace {

// The button's state: skip first, then free, then video, then stock.
TEST(HintButtonRules, StatusTakesTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        HintButtonFacts facts;  // sameLevelCount, hintUsed, levelsPassed, hintFreeLevel, stock
        HintStatus expected;
    };
    // Several rows satisfy more than one rule, which pins the order: {1, true, 0, 5, 3} would be
    // free with 0 of 5 levels passed and also has 3 in stock, yet skip wins.
    const Case cases[] = {
        {"replay after a hint skips, even in the free levels", {1, true, 0, 5, 3}, HintStatus::skip},
        {"replay after a hint skips with an empty stock", {3, true, 9, 5, 0}, HintStatus::skip},
        {"a hint taken but the level not replayed yet", {0, true, 9, 5, 2}, HintStatus::stock},
        {"a replay without a hint", {1, false, 9, 5, 2}, HintStatus::stock},
        {"fewer passed levels than the free limit", {0, false, 4, 5, 0}, HintStatus::free},
        {"exactly the free limit costs", {0, false, 5, 5, 1}, HintStatus::stock},
        {"free limit 0: never free", {0, false, 0, 0, 1}, HintStatus::stock},
        {"empty stock needs a video", {0, false, 5, 5, 0}, HintStatus::video},
        {"a stock below zero needs a video", {0, false, 7, 5, -2}, HintStatus::video},
        {"one hint left costs it", {0, false, 7, 5, 1}, HintStatus::stock},
    };
    for (const Case& c : cases) EXPECT_EQ(hintStatusFor(c.facts), c.expected) << c.what;
}

TEST(HintButtonRules, AttentionFromTheThirdStartOutsidePlaybackAndSkip) {
    struct Case {
        const char* what;
        // Counts repeats from 0, so 2 is the third start, the first that draws attention.
        int sameLevelCount;
        bool playback;
        HintStatus status;
        int levelsPassed;
        HintAttention expected;
    };
    // The limit is inclusive: 15 passed levels still get the hand, 16 get the shake.
    constexpr int kHandMax = 15;
    const Case cases[] = {
        {"second start", 1, false, HintStatus::stock, 3, HintAttention::none},
        {"third start, newer player", 2, false, HintStatus::stock, 3, HintAttention::hand},
        {"third start at the hand limit", 2, false, HintStatus::video, kHandMax, HintAttention::hand},
        {"third start past the hand limit", 2, false, HintStatus::free, kHandMax + 1, HintAttention::shake},
        {"fifth start, experienced player", 4, false, HintStatus::stock, 40, HintAttention::shake},
        {"during a playback", 2, true, HintStatus::stock, 3, HintAttention::none},
        {"in the skip state", 3, false, HintStatus::skip, 40, HintAttention::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hintAttentionFor(c.sameLevelCount, c.playback, c.status, c.levelsPassed, kHandMax), c.expected) << c.what;
}

}  // namespace
}  // namespace douse::test
