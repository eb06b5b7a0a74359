#pragma once
#include <string>
#include <vector>

namespace douse {

// The pictures a selection screen shows that its scene file does not name, as they follow the
// catalogue: every section's picture on "Section", the current section's level previews on
// "Level"; nothing for other scenes.
std::vector<std::string> selectionPictures(const std::string& sceneName);

}  // namespace douse
