/*
 * Finds the pictures a scene will need by walking every string value in its JSON. file() parses
 * one file and passes it to value(), which records strings that name a picture and calls file()
 * again for those that name a template. The set of strings already seen ends the recursion when
 * templates name each other.
 */
#include "engine/scene/ScenePictures.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"
#include "engine/scene/TemplateCache.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& path) {
    std::error_code ec;
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    return fs::is_regular_file(path, ec);
}

std::string withoutPng(const std::string& s) {
    // "coin.png" gives "coin"; a bare ".png" is too short and stays as it is.
    return s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0 ? s.substr(0, s.size() - 4) : s;
}

class PictureScan {
public:
    explicit PictureScan(fs::path root) : root_(std::move(root)) {}

    void file(const fs::path& path) {
        if (!isFile(path)) return;
        // Depth-capped like the scene load itself: value() recurses, on the decoder's thread. A
        // file that does not parse is left to the load to report.
        const std::optional<std::string> text = Files::readAllText(path);
        if (!text) return;
        if (const std::optional<nlohmann::json> json = JsonText::parse(*text)) value(*json);
    }

    std::vector<std::string> pictures;

private:
    void value(const nlohmann::json& j) {
        if (j.is_object() || j.is_array()) {
            // Iterating an object yields its values, so keys are not considered as paths.
            for (const auto& child : j) value(child);
            return;
        }
        if (!j.is_string()) return;
        const std::string& s = j.get_ref<const std::string&>();
        // The path test comes first, so no string with ".." or a leading slash reaches the disk.
        if (!isPlainResourcePath(s) || !seen_.insert(s).second) return;
        const std::string sprite = withoutPng(s);
        // A picture wins over a template of the same path.
        if (isFile(root_ / (sprite + ".png"))) pictures.push_back(sprite);
        else if (isFile(root_ / "Templates" / (s + ".json"))) file(root_ / "Templates" / (s + ".json"));
    }

    fs::path root_;
    std::set<std::string> seen_;
};

}  // namespace

std::vector<std::string> picturesNamedByScene(const fs::path& resourcesRoot, const std::string& sceneName) {
    if (!isPlainResourcePath(sceneName)) return {};
    PictureScan scan(resourcesRoot);
    scan.file(resourcesRoot / "Scenes" / (sceneName + ".json"));
    // Moved explicitly because a member of a local is not moved by a plain return.
    return std::move(scan.pictures);
}

}  // namespace douse
