/*
 * Computes the cache and resource paths together on first use and hands out references to the
 * stored strings. Each accessor goes through paths(), which fills the store when it is empty;
 * reset empties it, so references taken earlier must not be used afterwards.
 */
#include "game/services/PathHelper.h"

#include <filesystem>
#include <memory>

#include "engine/platform/AppInfo.h"

namespace douse {
namespace {

struct Paths {
    std::string root, data, remote, banner, resRoot;
};

std::unique_ptr<Paths>& stored() {
    static std::unique_ptr<Paths> paths;
    return paths;
}

std::string join(const std::string& base, std::string_view name) {
    // An empty base or one ending in '/' gets no extra slash: "/a/" and "data" give "/a/data".
    if (base.empty() || base.back() == '/') return base + std::string(name);
    return base + "/" + std::string(name);
}

const Paths& paths() {
    auto& p = stored();
    if (!p) {
        p = std::make_unique<Paths>();
        p->root = AppInfo::dataDirectory().string();
        p->data = join(p->root, "data");
        p->remote = join(p->data, "remote.data");
        p->banner = join(p->data, "banner_remote.data");
        // With an error code, current_path returns an empty path on failure instead of throwing,
        // and the result becomes the relative "Assets/Resources".
        std::error_code ec;
        p->resRoot = join(join(std::filesystem::current_path(ec).string(), "Assets"), "Resources");
    }
    return *p;
}

}  // namespace

const std::string& PathHelper::CACHE_ROOT_DIRECTORY() { return paths().root; }
const std::string& PathHelper::CACHE_DATA_DIRECTORY() { return paths().data; }
const std::string& PathHelper::CACHE_REMOTE_CONFIG_FILE() { return paths().remote; }
const std::string& PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE() { return paths().banner; }
const std::string& PathHelper::RES_ROOT() { return paths().resRoot; }
std::string PathHelper::getResPath(std::string_view path) { return join(RES_ROOT(), path); }

void PathHelper::reset() { stored().reset(); }

}  // namespace douse
