/*
 * Loads template JSON on first use and answers later requests from memory, after checking that the
 * path stays below the root.
 */
#include "engine/scene/TemplateCache.h"

#include <nlohmann/json.hpp>

#include "engine/scene/JsonFile.h"

namespace douse {

// Checks one part between slashes at a time: "Props/box" passes, while "Props/../box" and
// "Props//box" fail.
bool isPlainResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

TemplateCache::TemplateCache(std::filesystem::path root, std::string shownRoot)
    : root_(std::move(root)), shownRoot_(std::move(shownRoot)) {}

// The returned reference survives later calls, because map entries do not move when others are
// added.
const TemplateCache::Entry& TemplateCache::get(std::string_view path, const SceneLocation& from) {
    if (auto it = entries_.find(path); it != entries_.end()) return it->second;
    std::string name(path);
    if (!isPlainResourcePath(path)) throw SceneError(from, "template \"" + name + "\": bad template path");
    std::string relative = "Templates/" + name + ".json";
    // With the shown root "content", "Props/box" appears in errors as
    // "content/Templates/Props/box.json".
    std::string shown = shownRoot_.empty() ? relative : shownRoot_ + "/" + relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(root_ / relative, ec))
        throw SceneError(from, "template \"" + name + "\": file not found (" + shown + ")");
    // A parse error throws before the insert, so nothing is cached for a broken file.
    Entry entry{readJsonFile(root_ / relative, shown), shown};
    return entries_.emplace(std::move(name), std::move(entry)).first->second;
}

}  // namespace douse
