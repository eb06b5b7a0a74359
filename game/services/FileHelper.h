#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace douse {

// Whole-file text operations on the cache files.
class FileHelper {
public:
    // The whole file, or nullopt when it does not exist (silently) or cannot be read (logged).
    static std::optional<std::string> readAllText(const std::string& path);
    // Creates the file's directory when missing, then replaces the file's content. False (and
    // an error line) when that fails.
    static bool WriteAllText(const std::string& path, std::string_view text);
    // Deletes "remote.data" if it exists.
    static void DeleteRemoteConfigCacheFile();
};

}  // namespace douse
