#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace douse {

// Reads and parses a whole JSON file. Throws SceneError naming the file as shownAs:
// "file not found", or "bad JSON: parse error at line L, column C: ...". A key an object
// repeats is a warning naming the file and the key's path; the last value counts.
std::shared_ptr<const nlohmann::json> readJsonFile(const std::filesystem::path& file, const std::string& shownAs);

}  // namespace douse
