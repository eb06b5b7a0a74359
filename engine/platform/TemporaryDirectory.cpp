/*
 * Makes a uniquely named folder and ties its removal to both the object's lifetime and the
 * process's exit cleanup, ignoring removal errors.
 */
#include "engine/platform/TemporaryDirectory.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/platform/ExitCleanup.h"

namespace douse {
namespace fs = std::filesystem;

namespace {

void removeAll(const fs::path& path) {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
}

}  // namespace

TemporaryDirectory::TemporaryDirectory() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / "douse-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
    // The callback holds its own copy of the path, so it does not depend on this object.
    if (!path_.empty()) cleanup_ = ExitCleanup::add([path = path_] { removeAll(path); });
}

TemporaryDirectory::~TemporaryDirectory() {
    if (cleanup_) ExitCleanup::remove(cleanup_);
    removeAll(path_);
}

}  // namespace douse
