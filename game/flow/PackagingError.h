#pragma once
#include <functional>
#include <string>

namespace douse {

// A fault in the game's own packaged content (a resource the game cannot run without is
// missing or broken). There is nothing sane to fall back to, so the game stops: the message
// goes to the error log and to stderr, the preferences are saved, ExitCleanup runs, and the
// process ends with exit code 1.
class PackagingError {
public:
    [[noreturn]] static void stop(const std::string& message);

    // Replaces the exit for tests, after the save and cleanup (the handler must not return:
    // throw instead). Empty restores it.
    static void setHandlerForTests(std::function<void(const std::string&)> handler);
};

}  // namespace douse
