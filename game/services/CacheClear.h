#pragma once

namespace douse {

// Developer operations; no screen of the game reaches them.
class CacheClear {
public:
    // Logs, then deletes the cached "remote.data".
    static void ClearCachesLevelData();
    // Deletes every value of the preference store, then logs.
    static void ClearPref();
};

}  // namespace douse
