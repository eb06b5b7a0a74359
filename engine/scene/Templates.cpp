/*
 * Forwards template creation to one installed SceneFile and turns its exceptions into a log entry
 * and nullptr, so game code has only a null result to check.
 */
#include "engine/scene/Templates.h"

#include <optional>

#include "engine/platform/Log.h"
#include "engine/scene/SceneFile.h"

namespace douse {
namespace {

// A function-local static is built on first call, so it does not depend on the initialisation
// order of other globals.
std::optional<SceneFile>& installed() {
    static std::optional<SceneFile> files;
    return files;
}

}  // namespace

GameObject* Templates::instantiate(const std::string& path, Vec2 position, float rotation, Transform* parent) {
    auto& files = installed();
    if (!files) {
        Log::error("cannot instantiate template \"" + path + "\": no scene files installed");
        return nullptr;
    }
    try {
        return files->instantiate(path, position, rotation, parent);
    } catch (const std::exception& e) {
        Log::error(std::string("cannot instantiate template \"") + path + "\": " + e.what());
        return nullptr;
    }
}

// Keeps its own copy of the handle, so the caller's may go away.
void Templates::use(const SceneFile& files) { installed() = files; }

void Templates::clear() { installed().reset(); }

}  // namespace douse
