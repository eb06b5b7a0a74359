#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/hints/HintBean.h"

namespace douse {

// The hint recorder writes its steps to the error log; these are its lines and their reading
// back into recordings, so a designer can play a level in test mode and keep what was tapped.
//
//   zph:hint:<index>:<time>                      one step (index -1: a generated balloon)
//   hint recorder: level <scene>                 before the first step recorded in a level scene
//   hint recorder: balloon of generator <g>      after a step on generator g's balloon
namespace hintlog {

std::string stepLine(int32_t index, float time);
std::string levelLine(const std::string& scene);
std::string balloonLine(int32_t generator);

// The steps of one level scene as recorded, from its level line to the next.
struct Take {
    std::string level;  // empty for steps logged before any level line
    int firstLine = 0;  // line numbers in the log, from 1
    int lastLine = 0;
    HintBeanList recording;
};

struct Reading {
    std::vector<Take> takes;
    std::vector<std::string> problems;  // "line 12: ..." for lines that were skipped
};

// Reads every recorder line of a log; other lines are passed over. The marks may stand anywhere
// in a line (after "[error] " in the game's own log, after a device log's prefix).
Reading read(std::string_view log);

// The last take of the level (any level when empty) that holds a step; null when none does.
const Take* lastTake(const Reading& reading, const std::string& level);

}  // namespace hintlog
}  // namespace douse
