#pragma once
#include <string>
#include <vector>

namespace douse {

// The mechanisms and props a level is built from, read from its scene file's text: the
// templates it places and the components and tags it sets itself, named as in
// docs/mechanisms.md and docs/props.md ("moving platform", "portal", ...). Sorted, each once.
// A text that is not a scene gives nothing.
std::vector<std::string> levelUses(const std::string& sceneText);

}  // namespace douse
