/*
 * Walks the catalogue section by section, makes each level the current one in LevelManager, and
 * turns the results of two runs into a verdict and a report line. One runner and one engine serve
 * all the levels, so the current level and the time scale are set again before each.
 */
#include "game/app/LevelValidator.h"

#include <cstdio>
#include <ostream>

#include "engine/platform/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "game/app/LevelRunner.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintBean.h"

namespace douse {
namespace {

std::string describe(const LevelRunResult& r) {
    char line[160];
    if (r.won)
        std::snprintf(line, sizeof line, "won, %d star%s, %.1f s used, %d tap%s", r.stars, r.stars == 1 ? "" : "s",
                      r.timeUsed, r.taps, r.taps == 1 ? "" : "s");
    else
        std::snprintf(line, sizeof line, "not won (%s after %.1f s, %d tap%s)",
                      r.exploded ? "exploded" : r.retryShown ? "retry countdown" : "nothing happened", r.levelTime,
                      r.taps, r.taps == 1 ? "" : "s");
    return line;
}

// Checks one level; the text of its report line goes to out.
bool validateLevel(LevelRunner& runner, const Section& section, const std::string& scene, std::ostream& out) {
    // The line is begun here, and each way out of the function finishes it with a newline.
    out << scene << ": ";
    std::string path = hintResourcePath(section.name, scene);
    auto text = Resources::loadText(path);
    if (!text) {
        out << "FAILED: no recording " << path << "\n";
        return false;
    }
    std::string error;
    auto recording = HintBeanList::parse(*text, error);
    if (!recording) {
        out << "FAILED: recording " << path << ": " << error << "\n";
        return false;
    }
    LevelRunResult solved = runner.run(scene, recording->hints);
    if (!solved.loaded) {
        out << "FAILED: the scene could not be loaded\n";
        return false;
    }
    // An empty step list still plays the level until the fuse and the grace have run out, which
    // shows whether it wins by itself.
    LevelRunResult untouched = runner.run(scene, {});
    // A win is not enough: a recorded tap that failed also fails the level, since the recording no
    // longer matches it. An empty recording fails too, as both runs would then be the same.
    bool ok = solved.won && solved.problem.empty() && !untouched.won && !recording->hints.empty();
    out << (ok ? "ok: " : "FAILED: ") << describe(solved);
    if (!solved.problem.empty()) out << "; " << solved.problem;
    if (recording->hints.empty()) out << "; the recording has no taps";
    out << "; without taps " << (untouched.won ? "WON" : "not won") << "\n";
    return ok;
}

}  // namespace

int validateLevels(Engine& engine, std::ostream& out) {
    LevelRunner runner(engine);
    int passed = 0, failed = 0;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const Section& section = LevelManager::getSection(s);
        for (int l = 0; l < section.levelCount(); ++l) {
            LevelManager::sectionIndex = s;
            LevelManager::levelIndex = l;
            // The time scale outlives a scene, so a value left by the previous level would change
            // the timing of this one.
            Time::setTimeScale(1);
            bool ok = validateLevel(runner, section, LevelManager::levelSceneName(section, l), out);
            (ok ? passed : failed)++;
        }
    }
    out << passed << " passed, " << failed << " failed\n";
    out.flush();
    return failed;
}

}  // namespace douse
