/*
 * Turns a relative resource name into a file on disk by trying extensions under one process-wide
 * root. Text loading goes through the warning lookup, which wraps the silent one, and the name is
 * checked before the disk is touched. The root sits behind a mutex and is handed out by copy, so
 * no lock is held while files are probed.
 */
#include "engine/platform/Resources.h"

#include <mutex>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace douse {
namespace fs = std::filesystem;

namespace {

struct ResourceState {
    std::mutex mutex;
    fs::path root = "content";
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

bool isFile(const fs::path& path) {
    // The error_code form makes a missing or unreadable path count as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

void Resources::setRoot(const fs::path& root) {
    std::lock_guard lock(state().mutex);
    state().root = root;
}

fs::path Resources::root() {
    std::lock_guard lock(state().mutex);
    return state().root;
}

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    const fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Whole components are compared, so "a/../b" fails while "a..b" passes.
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!isSafePath(path)) return std::nullopt;
    const fs::path base = root() / fs::path(path);
    for (std::string_view extension : extensions) {
        fs::path candidate = base;
        // += appends plain text, so a dot already in the name survives: "v1.2" gives "v1.2.txt".
        candidate += extension;
        if (isFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<fs::path> Resources::resolve(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!isSafePath(path)) {
        Log::warning("resource path '" + std::string(path) + "' refused: it must stay inside the resource root");
        return std::nullopt;
    }
    auto found = find(path, extensions);
    if (!found) Log::warning("resource not found: " + std::string(path) + " (under " + root().string() + ")");
    return found;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    const auto file = resolve(path, {".txt", ".json", ".bytes", ""});
    if (!file) return std::nullopt;
    return Files::readAllText(*file);
}

}  // namespace douse
