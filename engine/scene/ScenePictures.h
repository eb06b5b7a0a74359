#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace douse {

// The pictures a scene file names, for decoding them before the scene is built: every string
// field of the scene that names a PNG under the resources root ("Art/Flow/coin" for
// <root>/Art/Flow/coin.png), including those of the templates it names, and theirs. Reads
// files only (safe on any thread); a missing or broken file just names nothing. Paths come back
// as sprite paths, without ".png", each once, in the order met.
std::vector<std::string> picturesNamedByScene(const std::filesystem::path& resourcesRoot, const std::string& sceneName);

}  // namespace douse
