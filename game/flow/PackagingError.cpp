#include "game/flow/PackagingError.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/platform/Log.h"

namespace douse {
namespace {
std::function<void(const std::string&)>& testHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

void PackagingError::stop(const std::string& message) {
    Log::error(message);
    if (testHandler()) testHandler()(message);
    std::fprintf(stderr, "douse: the game cannot start: %s\n", message.c_str());
    std::fflush(stderr);
    // Mid-frame there is no way back to main; saves are already on disk (written every frame).
    std::_Exit(1);
}

void PackagingError::setHandlerForTests(std::function<void(const std::string&)> handler) {
    testHandler() = std::move(handler);
}

}  // namespace douse
