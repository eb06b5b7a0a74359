#include "game/flow/PackagingError.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/platform/ExitCleanup.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace douse {
namespace {
std::function<void(const std::string&)>& testHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

void PackagingError::stop(const std::string& message) {
    Log::error(message);
    // Mid-frame there is no way back to main: what this frame changed is saved now, and what
    // the run made for itself (a headless run's temporary data folder) is removed.
    if (PreferenceStore::exists()) PreferenceStore::instance().save();
    ExitCleanup::runAll();
    if (testHandler()) testHandler()(message);
    std::fprintf(stderr, "douse: the game cannot start: %s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void PackagingError::setHandlerForTests(std::function<void(const std::string&)> handler) {
    testHandler() = std::move(handler);
}

}  // namespace douse
