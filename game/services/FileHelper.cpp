/*
 * Wraps the platform file calls with the checks that cache files need: reading or deleting an
 * absent file is quiet, and writing makes the directory first.
 */
#include "game/services/FileHelper.h"

#include <filesystem>

#include "engine/platform/Files.h"
#include "game/services/PathHelper.h"

namespace douse {

std::optional<std::string> FileHelper::readAllText(const std::string& path) {
    if (!Files::exists(path)) return std::nullopt;
    return Files::readAllText(path);
}

bool FileHelper::WriteAllText(const std::string& path, std::string_view text) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, so there is no directory to create.
    if (!dir.empty() && !Files::createDirectories(dir)) return false;
    return Files::writeAllText(path, text);
}

void FileHelper::DeleteRemoteConfigCacheFile() {
    const std::string& path = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    if (Files::exists(path)) Files::remove(path);
}

}  // namespace douse
