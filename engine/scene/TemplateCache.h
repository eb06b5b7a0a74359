#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/scene/SceneError.h"

namespace douse {

// Parsed template files by path ("Props/box" is <root>/Templates/Props/box.json). Each file
// is parsed once; a file that failed is tried again next time, so fixing it during a session
// needs no restart.
class TemplateCache {
public:
    struct Entry {
        std::shared_ptr<const nlohmann::json> json;
        std::string shownAs;  // the file as errors name it
    };

    // shownRoot: how errors name the root folder (e.g. "content").
    TemplateCache(std::filesystem::path root, std::string shownRoot);

    // Throws SceneError at `from` for a bad path or a missing file, and at the template file
    // itself for bad JSON.
    const Entry& get(std::string_view path, const SceneLocation& from);
    int size() const { return static_cast<int>(entries_.size()); }

private:
    std::filesystem::path root_;
    std::string shownRoot_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// A resource path below the root: relative, "/"-separated, no "." or ".." parts.
bool isPlainResourcePath(std::string_view path);

}  // namespace douse
