#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/Section.h"

namespace douse {

// The text resource "LevelConfig/sectionConfig": one JSON object per line (CR or LF ends a line,
// empty lines are skipped) with "unlockStarCount" (whole number from 0), "name" (non-empty text)
// and "sceneName" (non-empty array of whole numbers from 0). "totalStars" and "starGeted" may be
// present and are ignored: they are computed.
class SectionConfig {
public:
    static constexpr const char* kResourcePath = "LevelConfig/sectionConfig";

    // The sections in file order, or nullopt with error naming the line (1-based, counting
    // blank lines too) and what is wrong with it.
    static std::optional<std::vector<Section>> parse(std::string_view text, const std::string& source,
                                                     std::string& error);
};

}  // namespace douse
