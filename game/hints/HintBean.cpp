/*
 * Reads and writes recorded solutions as JSON and builds the resource path they are stored under.
 * parse checks the outer object, then each step, and returns a list only if all steps pass; toJson
 * writes the same form, so its output can be read back with times rounded to the millisecond.
 */
#include "game/hints/HintBean.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonText.h"

namespace douse {
namespace {

constexpr double kMaxTime = HintBeanList::kMaxTime;
constexpr double kMaxIndex = HintBeanList::kMaxIndex;

}  // namespace

std::optional<HintBeanList> HintBeanList::parse(std::string_view text, std::string& error) {
    std::string problem;
    std::optional<nlohmann::json> parsed = JsonText::parse(text, &problem);
    if (!parsed) {
        error = "not valid JSON: " + problem;
        return std::nullopt;
    }
    nlohmann::json& json = *parsed;
    if (!json.is_object() || !json.contains("hints") || !json["hints"].is_array()) {
        error = "expected an object with a \"hints\" array";
        return std::nullopt;
    }
    HintBeanList list;
    int n = 0;
    for (auto& step : json["hints"]) {
        // Steps are numbered from 0 in messages, as in the array: the second bad entry of a file
        // is reported as "step 1" only if the first one passed.
        auto where = "step " + std::to_string(n++) + ": ";
        if (!step.is_object()) {
            error = where + "not an object";
            return std::nullopt;
        }
        HintBean bean;
        // A missing key keeps the default of HintBean: {"time": 2} means object 0 at 2 seconds,
        // with no balloon generator.
        if (step.contains("time")) {
            auto time = JsonText::numberIn(step["time"], 0, kMaxTime);
            // The comma operator stores the message first and then yields nullopt as the returned
            // value.
            if (!time) return error = where + "\"time\" must be a number of seconds from 0 to 3600", std::nullopt;
            bean.time = static_cast<float>(*time);
        }
        // Both indexes share one check, so each key is paired with the field it fills.
        for (auto [key, out] : {std::pair{"index", &bean.index}, std::pair{"indexBalloonGen", &bean.indexBalloonGen}}) {
            // The integer test comes before the range test, so 2.0 is refused although its value
            // is whole.
            if (!step.contains(key)) continue;
            // -1 (none) up to any index a level can have.
            auto index = step[key].is_number_integer() ? JsonText::numberIn(step[key], -1, kMaxIndex) : std::nullopt;
            if (!index) return error = where + "\"" + key + "\" must be a whole number from -1", std::nullopt;
            *out = static_cast<int32_t>(*index);
        }
        list.hints.push_back(bean);
    }
    return list;
}

std::string HintBeanList::toJson() const {
    // Members in the order of the shipped files: time, index, indexBalloonGen.
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    // Times to the millisecond: 1.017, not the float's 1.0166666507720947.
    for (const HintBean& b : hints)
        steps.push_back({{"time", std::round(b.time * 1000.0) / 1000.0}, {"index", b.index},
                         {"indexBalloonGen", b.indexBalloonGen}});
    nlohmann::ordered_json list;
    list["hints"] = steps;
    // The argument puts each nested level on lines of its own, indented by one space.
    return list.dump(1);
}

std::string hintResourcePath(const std::string& sectionName, const std::string& sceneName) {
    return "Hints/Release/" + sectionName + "/" + sceneName;
}

}  // namespace douse
