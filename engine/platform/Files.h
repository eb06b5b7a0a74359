#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace douse {

// Whole-file text operations. Failures write a log line and return false / nullopt; nothing
// here throws.
class Files {
public:
    // The whole file as bytes; nullopt (and a warning) when it is missing or unreadable.
    static std::optional<std::string> readAllText(const std::filesystem::path& path);
    // Plain overwrite: a crash mid-write can leave a partial file. Use writeAtomically for saves.
    static bool writeAllText(const std::filesystem::path& path, std::string_view text);
    // Replaces path so that a kill at any moment leaves either the old or the new content:
    // write "<path>.tmp", flush and fsync it, rename it over path, fsync the directory.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view text);
    // The same without logging (for other threads): what went wrong goes to problems instead, one
    // line each ("cannot write ...: reason"), warnings included.
    static bool writeAtomically(const std::filesystem::path& path, std::string_view text, std::string& problems);

    static bool exists(const std::filesystem::path& path);
    // True when a file or empty directory was removed; a missing path gives false silently.
    static bool remove(const std::filesystem::path& path);
    // True when the directory exists afterwards.
    static bool createDirectories(const std::filesystem::path& path);
};

}  // namespace douse
