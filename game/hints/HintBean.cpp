#include "game/hints/HintBean.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace douse {

std::optional<HintBeanList> HintBeanList::parse(std::string_view text, std::string& error) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("hints") || !json["hints"].is_array()) {
        error = "expected an object with a \"hints\" array";
        return std::nullopt;
    }
    HintBeanList list;
    int n = 0;
    for (auto& step : json["hints"]) {
        auto where = "step " + std::to_string(n++) + ": ";
        if (!step.is_object()) {
            error = where + "not an object";
            return std::nullopt;
        }
        HintBean bean;
        if (step.contains("time")) {
            if (!step["time"].is_number()) return error = where + "\"time\" must be a number", std::nullopt;
            bean.time = step["time"].get<float>();
        }
        for (auto [key, out] : {std::pair{"index", &bean.index}, std::pair{"indexBalloonGen", &bean.indexBalloonGen}}) {
            if (!step.contains(key)) continue;
            if (!step[key].is_number_integer()) return error = where + "\"" + key + "\" must be a whole number", std::nullopt;
            *out = step[key].get<int32_t>();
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
    return list.dump(1);
}

std::string hintResourcePath(const std::string& sectionName, const std::string& sceneName) {
    return "Hints/Release/" + sectionName + "/" + sceneName;
}

}  // namespace douse
