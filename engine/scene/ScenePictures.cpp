#include "engine/scene/ScenePictures.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene/TemplateCache.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string withoutPng(const std::string& s) {
    return s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0 ? s.substr(0, s.size() - 4) : s;
}

class PictureScan {
public:
    explicit PictureScan(fs::path root) : root_(std::move(root)) {}

    void file(const fs::path& path) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return;
        nlohmann::json json = nlohmann::json::parse(f, nullptr, false);
        std::fclose(f);
        if (!json.is_discarded()) value(json);
    }

    std::vector<std::string> pictures;

private:
    void value(const nlohmann::json& j) {
        if (j.is_object() || j.is_array()) {
            for (const auto& child : j) value(child);
            return;
        }
        if (!j.is_string()) return;
        const std::string& s = j.get_ref<const std::string&>();
        if (!isPlainResourcePath(s) || !seen_.insert(s).second) return;
        const std::string sprite = withoutPng(s);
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
    return std::move(scan.pictures);
}

}  // namespace douse
