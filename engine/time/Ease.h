#pragma once
#include <optional>
#include <string_view>

namespace douse {

// Easing curves: progress t in [0, 1] to eased progress. Every curve gives exactly 0 at t = 0
// and exactly 1 at t = 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic,
    OutBounce, InBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InBounce) + 1;

// t is clamped to [0, 1].
float applyEase(Ease ease, float t);

// "OutQuad" and so on, for data files and logs.
const char* easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace douse
