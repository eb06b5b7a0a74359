#include "engine/scene/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/SceneError.h"

namespace douse {

std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& file, const std::string& shownAs) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw SceneError({shownAs}, "file not found");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw SceneError({shownAs}, "cannot read the file");
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.str()));
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string what = e.what();
        if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
            what = what.substr(close + 2);
        throw SceneError({shownAs}, "bad JSON: " + what);
    }
}

}  // namespace douse
