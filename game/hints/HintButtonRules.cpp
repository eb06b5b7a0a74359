/*
 * Decides from plain values what the hint button offers and how it draws attention, without
 * touching the scene or the saved data. The status is worked out first, because hintAttentionFor
 * takes it as an input.
 */
#include "game/hints/HintButtonRules.h"

namespace douse {

HintStatus hintStatusFor(const HintButtonFacts& facts) {
    if (facts.sameLevelCount > 0 && facts.hintUsed) return HintStatus::skip;
    // Free comes before the stock test: with 2 levels passed and a free limit of 5, an empty stock
    // still gives free, not video.
    if (facts.levelsPassed < facts.hintFreeLevel) return HintStatus::free;
    if (facts.stock <= 0) return HintStatus::video;
    return HintStatus::stock;
}

HintAttention hintAttentionFor(int sameLevelCount, bool playbackRunning, HintStatus status, int levelsPassed,
                               int handLevelMax) {
    if (sameLevelCount < 2 || playbackRunning || status == HintStatus::skip) return HintAttention::none;
    // The limit itself still gets the hand: with handLevelMax 10, 10 passed levels give hand and
    // 11 give shake.
    return levelsPassed > handLevelMax ? HintAttention::shake : HintAttention::hand;
}

const char* hintStatusName(HintStatus status) {
    switch (status) {
        case HintStatus::free: return "free";
        case HintStatus::stock: return "stock";
        case HintStatus::video: return "video";
        case HintStatus::skip: return "skip";
    }
    return "";
}

const char* hintAttentionName(HintAttention attention) {
    switch (attention) {
        case HintAttention::none: return "none";
        case HintAttention::hand: return "hand";
        case HintAttention::shake: return "shake";
    }
    return "";
}

}  // namespace douse
