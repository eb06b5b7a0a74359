#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace douse {

// Reads and parses a whole JSON file. Throws SceneError naming the file as shownAs:
// "file not found", or "bad JSON: parse error at line L, column C: ...".
std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& file, const std::string& shownAs);

}  // namespace douse
