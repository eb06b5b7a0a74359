#include "game/tools/LevelValidator.h"

#include <ostream>

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelRunner.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintBean.h"

namespace douse {
namespace {

// Checks one level; the text of its report line goes to out.
bool validateLevel(Engine& engine, LevelRunner& runner, const Section& section, const std::string& scene,
                   std::ostream& out) {
    out << scene << ": ";
    LevelSolutionFiles files = LevelSolutionFiles::load(section.name, scene);
    if (!files.recording) {
        out << "FAILED: " << files.recordingError << "\n";
        return false;
    }
    if (!engine.scenes().loadSceneNow(scene)) {
        out << "FAILED: the scene could not be loaded\n";
        return false;
    }
    auto problems = levelReferenceProblems(&*files.recording);
    LevelRunResult solved = runner.run(scene, files.recording->hints);
    // A level solved by dragging is proven by its solution script; its recording holds the taps only.
    bool mustWin = !files.script && files.scriptError.empty();
    std::string solution;
    bool scriptOk = checkSolutionScript(runner, scene, files, solution);
    LevelRunResult untouched = runner.run(scene, {});
    // A good player must be able to reach three stars, and the recording is how we know.
    bool ok = ((solved.won && solved.stars == 3) || !mustWin) && solved.problem.empty() && scriptOk && problems.empty() &&
              !untouched.won && !files.recording->hints.empty();
    out << (ok ? "ok: " : "FAILED: ");
    // The run that proves the level comes first.
    if (!solution.empty()) out << solution << "; recording (taps only) " << describeRun(solved);
    else out << describeRun(solved);
    if (mustWin && solved.won && solved.stars != 3) out << " (a solution must win 3 stars)";
    if (!solved.problem.empty()) out << "; " << solved.problem;
    if (files.recording->hints.empty()) out << "; the recording has no taps";
    for (auto& p : problems) out << "; " << p;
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
            Time::setTimeScale(1);
            bool ok = validateLevel(engine, runner, section, LevelManager::levelSceneName(section, l), out);
            (ok ? passed : failed)++;
        }
    }
    out << passed << " passed, " << failed << " failed\n";
    out.flush();
    return failed;
}

}  // namespace douse
