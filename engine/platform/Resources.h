#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace douse {

// The game's resources live under one root directory and are named by a path relative to it,
// without extension ("Localization/English", "Art/Drop"). Nothing is cached: callers keep
// what they load.
class Resources {
public:
    static void setRoot(const std::filesystem::path& root);
    static std::filesystem::path root();

    // Text of the first of path.txt, path.json, path.bytes and path itself that exists.
    static std::optional<std::string> loadText(std::string_view path);

    // The first existing file among path + extension, in the order given; an empty extension
    // means the bare path. A missing resource gives nullopt and one warning naming the path.
    static std::optional<std::filesystem::path> resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions);
    // As resolve, without the warning (optional resources).
    static std::optional<std::filesystem::path> find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    // Relative, non-empty and without ".." components: the path stays inside the root.
    static bool isSafePath(std::string_view path);
};

}  // namespace douse
