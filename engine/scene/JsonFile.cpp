#include "engine/scene/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneError.h"

namespace douse {

std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& file, const std::string& shownAs) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw SceneError({shownAs}, "file not found");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw SceneError({shownAs}, "cannot read the file");
    std::string problem;
    std::vector<std::string> duplicates;
    std::optional<nlohmann::json> json = JsonText::parse(text.str(), &problem, &duplicates);
    if (!json) throw SceneError({shownAs}, "bad JSON: " + problem);
    // Kept loading (the last value counts), but a repeated key is almost always an edit that
    // meant to replace the first.
    for (const std::string& key : duplicates)
        Log::warning(shownAs + ": duplicate key \"" + Log::printable(key) + "\"; the last value is used");
    return std::make_shared<const nlohmann::json>(std::move(*json));
}

}  // namespace douse
