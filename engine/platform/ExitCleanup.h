#pragma once
#include <functional>

namespace douse {

// Work that must be done even when the process ends where it stands: a fatal content error
// stops the game from inside a frame with no way back to main, so destructors never run. Owners
// of such work (a temporary data folder, the unsaved preferences) register it here for as
// long as they live. Main thread only.
class ExitCleanup {
public:
    static int add(std::function<void()> action);
    static void remove(int id);
    // Runs every registered action once, newest first, and forgets them.
    static void runAll();
};

}  // namespace douse
