#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace douse {

// One step of a recorded solution: tap object `index` of the level's tappable list (or the
// balloon of generator `indexBalloonGen`) when the level clock reaches `time` seconds.
struct HintBean {
    float time = 0;
    int32_t index = 0;
    int32_t indexBalloonGen = -1;
};

// One recording: the steps in tapping order.
struct HintBeanList {
    // A step's limits: seconds of level clock far past any fuse, and more objects than any
    // level has. A recording with a step outside them is refused.
    static constexpr double kMaxTime = 3600;
    static constexpr int32_t kMaxIndex = 1000000;

    std::vector<HintBean> hints;

    // {"hints": [{"time": 1.5, "index": 0, "indexBalloonGen": -1}, ...]}; nullopt (and the
    // reason in error) when the text is not of that form.
    static std::optional<HintBeanList> parse(std::string_view text, std::string& error);
    std::string toJson() const;
};

// The recording resource of a level scene: "Hints/Release/<section name>/<scene name>".
std::string hintResourcePath(const std::string& sectionName, const std::string& sceneName);

}  // namespace douse
