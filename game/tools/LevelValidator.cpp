/*
 * Proves each catalogue level by playing it and turns the outcome into one report line and a pass
 * or fail. validateLevels lists the levels, then either hands them to worker processes as "section
 * level" jobs or plays them here; validateLevelJob answers such a job, and both routes end in
 * validateOne. A Verdict is what crosses between processes as text, so the report and its totals
 * are built from the same three values either way. Within a process the levels share the engine
 * and LevelManager's static indices, so they have to be played one after another.
 */
#include "game/tools/LevelValidator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <vector>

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
    // The name goes out before anything can fail, so each early return below only has to finish
    // the line with its reason and a newline.
    out << scene << ": ";
    LevelSolutionFiles files = LevelSolutionFiles::load(section.name, scene);
    if (!files.recording) {
        out << "FAILED: " << files.recordingError << "\n";
        return false;
    }
    // Loaded before the reference check, which is given the recording but no scene.
    if (!engine.scenes().loadSceneNow(scene)) {
        out << "FAILED: the scene could not be loaded\n";
        return false;
    }
    auto problems = levelReferenceProblems(&*files.recording);
    LevelRunResult solved = runner.run(scene, files.recording->hints);
    // A level solved by dragging is proven by its solution script; its recording holds the taps only.
    bool mustWin = !files.script && files.scriptError.empty();
    // A script that failed to load clears mustWin just as a present one does, so the recording's
    // result no longer decides and scriptOk has to carry the failure.
    std::string solution;
    bool scriptOk = checkSolutionScript(runner, scene, files, solution);
    LevelRunResult untouched = runner.run(scene, {});
    std::vector<std::string> wrong;
    bool wrongOk = checkWrongPlays(runner, scene, files, wrong);
    // A good player must be able to reach three stars, and the recording is how we know.
    bool ok = ((solved.won && solved.stars == 3) || !mustWin) && solved.problem.empty() && scriptOk && problems.empty() &&
              !untouched.won && !files.recording->hints.empty() && wrongOk;
    out << (ok ? "ok: " : "FAILED: ");
    // The run that proves the level comes first.
    if (!solution.empty()) out << solution << "; recording (taps only) " << describeRun(solved);
    else out << describeRun(solved);
    // Explains a failure that the run's own description does not: winning with 2 stars is still a
    // win, but not enough when the recording is the proof.
    if (mustWin && solved.won && solved.stars != 3) out << " (a solution must win 3 stars)";
    if (!solved.problem.empty()) out << "; " << solved.problem;
    if (files.recording->hints.empty()) out << "; the recording has no taps";
    for (auto& p : problems) out << "; " << p;
    out << "; without taps " << (untouched.won ? "WON" : "not won");
    // Wrong plays: the count when all end in time, every verdict when one does not.
    if (wrongOk && files.wrongPlays)
        out << "; " << files.wrongPlays->plays.size()
            << (files.wrongPlays->plays.size() == 1 ? " wrong play ends in time" : " wrong plays end in time");
    else
        for (auto& line : wrong) out << "; " << line;
    out << "\n";
    return ok;
}

// One level's verdict as a worker sends it: "<ok> <seconds of game time>" on a line, then the line.
struct Verdict {
    bool ok = false;
    double simulated = 0;
    std::string line;

    // A pass after 12.5 s of game time becomes "1 12.500", a newline, then the report line. decode
    // relies on this exact layout.
    std::string encode() const {
        char head[64];
        std::snprintf(head, sizeof head, "%d %.3f\n", ok ? 1 : 0, simulated);
        return head + line;
    }
    // An unfinished job or an answer without a newline becomes a failed verdict with no game time,
    // so the level still gets its line and is counted.
    static Verdict decode(const JobResult& r, const std::string& scene) {
        Verdict v;
        size_t nl = r.text.find('\n');
        if (!r.finished || nl == std::string::npos) {
            v.line = scene + ": FAILED: " + (r.finished ? "a garbled answer from its worker" : r.text) + "\n";
            return v;
        }
        v.ok = r.text[0] == '1';
        // Skips the digit and the space; strtod stops by itself at the newline that ends the head.
        v.simulated = std::strtod(r.text.c_str() + 2, nullptr);
        v.line = r.text.substr(nl + 1);
        return v;
    }
};

struct CatalogueLevel {
    int section = 0, level = 0;
    std::string scene;
};

// The order built here is the order of the report, and a job's index in validateLevels is an index
// into this list.
std::vector<CatalogueLevel> catalogueLevels() {
    std::vector<CatalogueLevel> levels;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const Section& section = LevelManager::getSection(s);
        for (int l = 0; l < section.levelCount(); ++l) levels.push_back({s, l, LevelManager::levelSceneName(section, l)});
    }
    return levels;
}

// The static indices are set before the scene is loaded, and the time scale is put back to 1 in
// case the level before left it changed. A fresh runner makes simulatedSeconds cover this level
// alone.
Verdict validateOne(Engine& engine, const CatalogueLevel& level) {
    LevelManager::sectionIndex = level.section;
    LevelManager::levelIndex = level.level;
    Time::setTimeScale(1);
    LevelRunner runner(engine);
    std::ostringstream line;
    Verdict v;
    v.ok = validateLevel(engine, runner, LevelManager::getSection(level.section), level.scene, line);
    v.line = line.str();
    v.simulated = runner.simulatedSeconds();
    return v;
}

}  // namespace

// Both numbers count from 0: "2 5" is the sixth level of the third section. Only indices travel;
// the scene name is worked out again on this side.
std::string validateLevelJob(Engine& engine, const std::string& job) {
    CatalogueLevel level;
    std::istringstream in(job);
    in >> level.section >> level.level;
    // The order matters: the section must be known to exist before getSection is asked for its
    // level count. A missing or unreadable number fails the stream and ends here too.
    if (!in || level.section < 0 || level.section >= LevelManager::getSectionCount() || level.level < 0 ||
        level.level >= LevelManager::getSection(level.section).levelCount())
        return Verdict{false, 0, job + ": FAILED: no such level in the catalogue\n"}.encode();
    level.scene = LevelManager::levelSceneName(LevelManager::getSection(level.section), level.level);
    return validateOne(engine, level).encode();
}

int validateLevels(Engine& engine, std::ostream& out, std::ostream& timing, const WorkerSetup& workers) {
    auto began = std::chrono::steady_clock::now();
    std::vector<CatalogueLevel> levels = catalogueLevels();
    int passed = 0, failed = 0;
    double simulated = 0;
    // The one place that prints and counts, whichever process did the work. It adds no newline, as
    // each verdict's line brings its own, and flushes so that progress shows while later levels
    // run.
    auto report = [&](const Verdict& v) {
        out << v.line;
        out.flush();
        (v.ok ? passed : failed)++;
        simulated += v.simulated;
    };
    std::vector<std::string> jobs;
    for (auto& l : levels) jobs.push_back(std::to_string(l.section) + " " + std::to_string(l.level));
    // False with a single worker or when runInWorkers returns false; every level is then played
    // here. That fallback counts from the start, so it needs runInWorkers to have reported nothing
    // before it gives up.
    bool spread = workers.workers > 1 &&
                  runInWorkers(jobs, workers, [&](size_t i, const JobResult& r) {
                      // The scene comes from the list because the text of a failed job need not
                      // name its level.
                      report(Verdict::decode(r, levels[i].scene));
                  });
    if (!spread)
        for (auto& l : levels) report(validateOne(engine, l));
    out << passed << " passed, " << failed << " failed\n";
    out.flush();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // No more processes are counted than there are levels: 8 workers for 5 levels are reported as
    // 5.
    int processes = spread ? std::min<int>(workers.workers, static_cast<int>(levels.size())) : 1;
    char line[200];
    std::snprintf(line, sizeof line, "validated %zu levels in %.2f s with %d process%s: %.0f s of game time, %.0fx real time\n",
                  levels.size(), seconds, processes, processes == 1 ? "" : "es", simulated,
                  seconds > 0 ? simulated / seconds : 0.0);
    // Kept apart from `out`, whose text would otherwise differ from run to run with the time
    // taken.
    timing << line;
    return failed;
}

}  // namespace douse
