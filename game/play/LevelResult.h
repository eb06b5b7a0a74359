#pragma once

namespace douse {

// A won level's result, stored the moment the level is won: the section's unlock value, the
// count of first passes and the best stars. The win dialog opens two seconds later and used to
// be the only one to store it, so a kill in between lost a win the player had seen. What a
// store changed is kept until the win dialog announces it (NEW_LEVEL_PASSED, STARS_UPDATE), so
// the dialog's rules stay as they were: a replay adds no pass, fewer stars never lower the
// stored ones, and each change is announced once.
class LevelResult {
public:
    struct Changes {
        bool firstPass = false;    // the unlock value moved past this level, one more pass counted
        bool betterStars = false;  // more stars than stored before
    };

    // Stores a win of level `level` of section `section` earning `stars`. Storing it again (the
    // dialog does, after a collect-star video may have raised the stars) changes only what is
    // still better.
    static void store(int section, int level, int stars);
    // What stores for this level changed that nobody has announced; forgets it.
    static Changes takeUnannounced(int section, int level);
    // Forgets unannounced changes (tests; a new run).
    static void reset();
};

}  // namespace douse
