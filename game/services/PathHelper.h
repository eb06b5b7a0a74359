#pragma once
#include <string>
#include <string_view>

namespace douse {

// Where the cached remote data lives. The paths are computed once, on first use, in the order
// root, data directory, remote file, banner file, resource root.
class PathHelper {
public:
    // The per-app writable data directory (AppInfo::dataDirectory()).
    static const std::string& CACHE_ROOT_DIRECTORY();
    // CACHE_ROOT_DIRECTORY + "/data".
    static const std::string& CACHE_DATA_DIRECTORY();
    static const std::string& CACHE_REMOTE_CONFIG_FILE();         // .../data/remote.data
    static const std::string& CACHE_BANNER_REMOTE_CONFIG_FILE();  // .../data/banner_remote.data
    // The current directory + "/Assets/Resources". Nothing in the game reads from here.
    static const std::string& RES_ROOT();
    static std::string getResPath(std::string_view path);

    // Forgets the paths so the next use computes them again (tests change the data directory).
    static void reset();
};

}  // namespace douse
