/*
 * Checks that a level can be won as its files claim, and turns a scripted play into a recording.
 * LevelTarget works out scene, section and content folder from a name or file, and its install and
 * uninstall bracket the work so that an edited file stands in for the catalogue scene only
 * meanwhile. checkLevel loads the scene, inspects its objects, then has one LevelRunner play the
 * recording, the script, no input at all and the wrong plays, and combines the verdicts into its
 * exit code. LevelSolutionFiles carries the texts and their errors between these steps.
 */
#include "game/tools/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/Time.h"
#include "game/tools/LevelRunner.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintIndex.h"
#include "game/play/ClickDismiss.h"
#include "game/play/FailDetector.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"
#include "game/play/Water.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

// Text of a resource, from the edited content folder first.
std::optional<std::string> loadFrom(const std::optional<fs::path>& contentDir, const std::string& path,
                                    const char* extension, std::string& shown) {
    // Set before the lookup, so that a message about a missing file can still name it. It becomes
    // the full file path once the edited folder is found to have the file.
    shown = path + extension;
    if (contentDir) {
        fs::path file = *contentDir / (path + extension);
        if (fs::is_regular_file(file)) {
            shown = file.string();
            return Files::readAllText(file);
        }
    }
    // The extension is checked here because loadText is given only the path.
    if (!Resources::find(path, {extension})) return std::nullopt;
    return Resources::loadText(path);
}

// A rain emitter anywhere in the scene, active or not (some are switched on by the level).
bool hasRain() {
    bool found = false;
    GameObject::forEachLoadedRoot([&](GameObject& root) {
        root.walk([&](GameObject& go) {
            // Tag and particle system must sit on the same object; a tagged parent with an
            // untagged emitter below it does not count.
            if (go.compareTag("rain") && go.getComponent<ParticleSystem>()) found = true;
            return !found;
        });
        return !found;
    });
    return found;
}

// Collects the errors logged while it lives (scene file problems are logged, not thrown).
class ErrorLines {
public:
    ErrorLines() {
        // The line is a view, so it is copied into the list to outlast the call.
        id_ = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) lines.emplace_back(line);
        });
    }
    // The sink points at this object, so it has to go before the object does.
    ~ErrorLines() { Log::removeSink(id_); }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace

// Leaves both indexes untouched when the scene is not listed, so callers set their fallback
// beforehand. The first match in section order wins.
bool findInCatalogue(const std::string& scene, int& sectionIndex, int& levelIndex) {
    for (int s = 0; s < LevelManager::getSectionCount(); ++s)
        for (int l = 0; l < LevelManager::getSection(s).levelCount(); ++l)
            if (LevelManager::levelSceneName(LevelManager::getSection(s), l) == scene) {
                sectionIndex = s;
                levelIndex = l;
                return true;
            }
    return false;
}

// "Pipe_3" is a scene name, while "Pipe_3.json" and "Scenes/Pipe_3" are taken as files. Whether
// the file exists is left to the callers.
bool isSceneFile(const std::string& arg) {
    return arg.find('/') != std::string::npos || fs::path(arg).extension() == ".json";
}

std::string useSceneFile(Engine& engine, const fs::path& file) {
    SceneFile files = engine.sceneFiles();
    std::string scene = file.stem().string();
    // The lambda owns copies of everything it uses because it stays installed after this function
    // returns. Other scene names still load the normal way, so a level that switches scenes keeps
    // working.
    engine.scenes().setSceneSource([files, file, scene](const std::string& name) {
        return name == scene ? files.loadSceneFile(file, name) : files.loadScene(name);
    });
    return scene;
}

// Has no extension, since loadFrom adds ".txt": section "Pipe" and scene "Pipe_3" give
// "Hints/Solutions/Pipe/Pipe_3".
std::string solutionScriptPath(const std::string& sectionName, const std::string& sceneName) {
    return "Hints/Solutions/" + sectionName + "/" + sceneName;
}

// The three files are looked up independently, so a broken one does not hide the others. A missing
// recording is an error, whereas a missing script or wrong-play list is normal and leaves its
// error empty.
LevelSolutionFiles LevelSolutionFiles::load(const std::string& sectionName, const std::string& sceneName,
                                            const std::optional<fs::path>& contentDir) {
    LevelSolutionFiles f;
    auto recording = loadFrom(contentDir, hintResourcePath(sectionName, sceneName), ".json", f.recordingPath);
    if (!recording) f.recordingError = "no recording " + f.recordingPath;
    else if (!(f.recording = HintBeanList::parse(*recording, f.recordingError)))
        f.recordingError = "recording " + f.recordingPath + ": " + f.recordingError;
    auto script = loadFrom(contentDir, solutionScriptPath(sectionName, sceneName), ".txt", f.scriptPath);
    if (script) {
        f.script = DriverScript::parse(*script, f.scriptPath, f.scriptError);
        if (!f.script) f.scriptError = "solution script " + f.scriptError;
    } else {
        // loadFrom fills the path even when it finds nothing, so it is cleared to show that there
        // is no script.
        f.scriptPath.clear();
    }
    auto wrong = loadFrom(contentDir, douse::wrongPlaysPath(sectionName, sceneName), ".json", f.wrongPlaysPath);
    if (wrong) f.wrongPlays = WrongPlayList::parse(*wrong, f.wrongPlaysPath, f.wrongPlaysError);
    else f.wrongPlaysPath.clear();
    return f;
}

bool checkWrongPlays(LevelRunner& runner, const std::string& scene, const LevelSolutionFiles& files,
                     std::vector<std::string>& lines) {
    // A list that cannot be read fails the check; a level without one passes.
    if (!files.wrongPlaysError.empty()) {
        lines.push_back(files.wrongPlaysError);
        return false;
    }
    if (!files.wrongPlays) return true;
    // Reads the limit from the scene that is loaded now, before the plays start, so the level must
    // still be there from an earlier run. Without a TimeLimit the length is 0.
    auto* limit = GameObject::findObjectOfType<TimeLimit>();
    float levelSeconds = limit ? limit->total() : 0.0f;
    bool ok = true;
    for (const WrongPlay& play : files.wrongPlays->plays) {
        std::string line;
        // The play stands left of && so that it runs and gets its line even after an earlier one
        // has failed.
        ok = checkWrongPlay(runner, scene, play, levelSeconds, line) && ok;
        lines.push_back(line);
    }
    return ok;
}

// Inspects the scene loaded at the moment and gathers all problems rather than stopping at the
// first. A null recording limits it to the scene's own objects.
std::vector<std::string> levelReferenceProblems(const HintBeanList* recording) {
    std::vector<std::string> problems;
    GameObject* sprites = GameObject::find("sprites");
    if (!sprites) problems.push_back("no active object \"sprites\" (it holds the level's objects)");
    if (!GameObject::findObjectOfType<Man>(true)) problems.push_back("no Man");
    if (!GameObject::findObjectOfType<Water>(true) && !hasRain())
        problems.push_back("no way to win: neither Water nor a particle system tagged \"rain\"");
    if (!GameObject::findObjectOfType<ClickDismiss>(true)) problems.push_back("no ClickDismiss (taps do nothing)");
    if (!GameObject::findObjectOfType<GameController>(true)) problems.push_back("no GameController");
    if (!GameObject::findObjectOfType<HintHelpter>(true)) problems.push_back("no HintHelpter (no hints, no recorder)");
    if (!GameObject::findObjectOfType<FailDetector>(true)) problems.push_back("no fail detector (a lost level never says so)");
    if (!recording) return problems;
    // Without "sprites" both counts are 0, so each step's index is reported as well. With 5
    // tappable objects, 0 to 4 are valid.
    int clickables = sprites ? static_cast<int>(clickableObjectsOf(*sprites).size()) : 0;
    int generators = sprites ? static_cast<int>(balloonGeneratorsOf(*sprites).size()) : 0;
    for (size_t i = 0; i < recording->hints.size(); ++i) {
        const HintBean& s = recording->hints[i];
        std::string where = "recording step " + std::to_string(i) + ": ";
        // A step names either a tappable object or a generator; UNDEFINEOBJ in index means that
        // the generator's number is the one to check.
        if (s.index != HintHelpter::UNDEFINEOBJ) {
            if (s.index < 0 || s.index >= clickables)
                problems.push_back(where + "index " + std::to_string(s.index) + " is outside the " +
                                   std::to_string(clickables) + " tappable objects");
            if (s.indexBalloonGen != HintHelpter::UNDEFINEOBJ)
                problems.push_back(where + "names both a tappable object and a balloon generator");
        } else if (s.indexBalloonGen < 0 || s.indexBalloonGen >= generators) {
            problems.push_back(where + "indexBalloonGen " + std::to_string(s.indexBalloonGen) + " is outside the " +
                               std::to_string(generators) + " balloon generators");
        }
        // NaN is not less than 0, so the isfinite test is what catches it, along with infinity.
        if (s.time < 0 || !std::isfinite(s.time)) problems.push_back(where + "time must be 0 or more");
    }
    return problems;
}

// Returns the first difference as text, or an empty string when the lists agree, which
// checkSolutionScript uses as its verdict. Taps are compared by position, so one extra tap early
// on shows up as a wrong object or time at that place.
std::string compareTaps(const std::vector<HintBean>& expected, const std::vector<HintBean>& actual) {
    auto name = [](const HintBean& b) {
        return b.index != HintHelpter::UNDEFINEOBJ ? "object " + std::to_string(b.index)
                                                   : "the balloon of generator " + std::to_string(b.indexBalloonGen);
    };
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        const HintBean& e = expected[i];
        const HintBean& a = actual[i];
        char when[64];
        std::snprintf(when, sizeof when, " at %.3f s", a.time);
        if (e.index != a.index || e.indexBalloonGen != a.indexBalloonGen)
            return "tap " + std::to_string(i) + " is on " + name(a) + when + ", the recording has " + name(e);
        // Replays need not match to the last digit, so only a gap above the tolerance counts.
        if (std::fabs(e.time - a.time) > kTapTimeTolerance) {
            std::snprintf(when, sizeof when, " at %.3f s, the recording at %.3f s", a.time, e.time);
            return "tap " + std::to_string(i) + " comes" + when;
        }
    }
    // Reached only when the shared part agrees: three expected taps and two matching ones give "2
    // taps, the recording has 3".
    if (expected.size() != actual.size())
        return std::to_string(actual.size()) + " taps, the recording has " + std::to_string(expected.size());
    return {};
}

// A win reports the fuse time used, a loss the level time reached. An explosion is named before
// the retry countdown when both are set.
std::string describeRun(const LevelRunResult& r) {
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

// Appends its verdict to out and passes when the level has no script. A script that does not parse
// fails.
bool checkSolutionScript(LevelRunner& runner, const std::string& scene, const LevelSolutionFiles& files,
                         std::string& out) {
    if (!files.scriptError.empty()) {
        out += files.scriptError;
        return false;
    }
    if (!files.script) return true;
    LevelRunResult r = runner.runScript(scene, *files.script);
    // Stricter than for a recording: the script must win all three stars and finish without a
    // problem.
    bool ok = r.won && r.stars == 3 && r.problem.empty();
    out += "solution script " + describeRun(r);
    if (!r.problem.empty()) out += " (" + r.problem + ")";
    if (r.won && r.stars != 3) out += " (a solution must win 3 stars)";
    if (files.recording) {
        // The taps noted during the script run must match the recording, so changing one file
        // without the other fails the check even if the script wins.
        std::string diff = compareTaps(files.recording->hints, r.recorded);
        if (diff.empty()) out += ", taps as recorded";
        else out += ", but its taps differ from the recording: " + diff;
        ok = ok && diff.empty();
    }
    return ok;
}

// For "content/Scenes/Pipe_3.json" the scene is "Pipe_3" and the content folder "content".
LevelTarget LevelTarget::of(const std::string& sceneOrFile) {
    LevelTarget t;
    t.isFile = isSceneFile(sceneOrFile);
    t.file = sceneOrFile;
    t.scene = t.isFile ? t.file.stem().string() : sceneOrFile;
    // Its place in the catalogue gives its section (the resource folder of its recording).
    if (findInCatalogue(t.scene, t.sectionIndex, t.levelIndex)) {
        t.sectionName = LevelManager::getSection(t.sectionIndex).name;
    } else {
        // Cuts at the last underscore, so "Pipe_Long_3" belongs to "Pipe_Long"; a name without one
        // is its own section.
        auto cut = t.scene.rfind('_');
        t.sectionName = cut == std::string::npos ? t.scene : t.scene.substr(0, cut);
    }
    // A file being edited reads its recording and solution from the content folder it sits in
    // (content/Scenes/X.json -> content/Hints/...).
    if (t.isFile) {
        fs::path dir = t.file.parent_path();
        // A bare "Scenes/X.json" has no folder above it, so "." is used. A file in a folder of
        // another name gets no content folder, and its hints come from the resources.
        if (dir.filename() == "Scenes") t.contentDir = dir.parent_path().empty() ? fs::path(".") : dir.parent_path();
    }
    return t;
}

void LevelTarget::install(Engine& engine) const {
    // These are shared statics that the game reads, so they are set before a scene loads. An
    // unlisted level's negative index becomes 0.
    LevelManager::sectionIndex = std::max(sectionIndex, 0);
    LevelManager::levelIndex = std::max(levelIndex, 0);
    Time::setTimeScale(1);
    if (isFile) useSceneFile(engine, file);
}

void LevelTarget::uninstall(Engine& engine) const {
    // Restores only the scene source; the level indexes stay as install left them.
    if (isFile) engine.sceneFiles().install(engine.scenes());
}

int checkLevel(Engine& engine, const std::string& sceneOrFile, std::ostream& out) {
    LevelTarget target = LevelTarget::of(sceneOrFile);
    const bool isFile = target.isFile;
    const fs::path& file = target.file;
    const std::string& scene = target.scene;
    const std::string& sectionName = target.sectionName;
    if (isFile && !fs::is_regular_file(file)) {
        out << sceneOrFile << ": FAILED: no such scene file\n";
        return 1;
    }

    out << scene << "\n";
    if (target.listed())
        out << "  catalogue: section " << sectionName << ", level " << target.levelIndex + 1 << "\n";
    else
        out << "  catalogue: not listed in LevelConfig/sectionConfig.txt; assuming section \"" << sectionName
            << "\" (the name before its last \"_\") and playing it as the first level of the first section\n";
    target.install(engine);
    const std::optional<fs::path>& contentDir = target.contentDir;

    bool ok = true;
    {
        // Listens only during this load, so errors logged by the later runs do not end up in the
        // report.
        ErrorLines errors;
        if (!engine.scenes().loadSceneNow(scene)) {
            out << "  scene: FAILED to load\n";
            for (auto& line : errors.lines) out << "    " << line << "\n";
            // The early return has to restore the scene source too.
            target.uninstall(engine);
            out << "FAILED\n";
            return 1;
        }
    }
    out << "  scene: loaded " << (isFile ? file.string() : "Scenes/" + scene + ".json") << "\n";

    LevelSolutionFiles files = LevelSolutionFiles::load(sectionName, scene, contentDir);
    // Must come before the runner plays anything, so that objects are counted as the level places
    // them and not as a run leaves them.
    auto problems = levelReferenceProblems(files.recording ? &*files.recording : nullptr);
    if (problems.empty()) out << "  references: ok\n";
    for (auto& p : problems) out << "  references: " << p << "\n";
    ok = problems.empty();

    LevelRunner runner(engine);
    // A missing recording fails the level even when a solution script wins it.
    if (!files.recording) {
        out << "  recording: FAILED: " << files.recordingError << "\n";
        ok = false;
    } else {
        LevelRunResult r = runner.run(scene, files.recording->hints);
        bool mustWin = !files.script;  // with a solution script the recording may lack its drags
        // An empty recording or a run with a problem fails in either case; only the win is waived
        // when there is a script.
        bool good = !files.recording->hints.empty() && r.problem.empty() && (r.won || !mustWin);
        char times[96];
        std::snprintf(times, sizeof times, "; fuse time used %.2f s, level time %.2f s", r.timeUsed, r.levelTime);
        out << "  recording " << files.recordingPath << ": " << (good ? "" : "FAILED: ") << describeRun(r) << times;
        if (files.recording->hints.empty()) out << "; it has no taps";
        if (!r.problem.empty()) out << "; " << r.problem;
        if (!r.won && !mustWin) out << " (taps only: the solution script below proves the level)";
        out << "\n";
        ok = ok && good;
    }
    // Also entered when the script exists but did not parse, so that its error is printed and
    // counted.
    if (files.script || !files.scriptError.empty()) {
        std::string verdict;
        bool good = checkSolutionScript(runner, scene, files, verdict);
        out << "  " << (files.scriptPath.empty() ? "" : files.scriptPath + ": ") << (good ? "" : "FAILED: ") << verdict
            << "\n";
        ok = ok && good;
    }
    // A level that wins with no input needs no player, so here a win is the failure.
    LevelRunResult idle = runner.run(scene, {});
    out << "  without taps: " << (idle.won ? "FAILED: " : "") << describeRun(idle) << "\n";
    ok = ok && !idle.won;
    if (files.wrongPlays || !files.wrongPlaysError.empty()) {
        std::vector<std::string> verdicts;
        // The call comes first so that an earlier failure does not skip it and its lines are still
        // printed.
        ok = checkWrongPlays(runner, scene, files, verdicts) && ok;
        for (auto& line : verdicts) out << "  " << line << "\n";
    }

    target.uninstall(engine);
    out << (ok ? "ok" : "FAILED") << "\n";
    out.flush();
    return ok ? 0 : 1;
}

int recordHint(Engine& engine, const std::string& sceneOrFile, const DriverScript& script,
               const std::string& outPath, std::ostream& out, std::ostream& messages) {
    bool isFile = isSceneFile(sceneOrFile);
    std::string scene = isFile ? fs::path(sceneOrFile).stem().string() : sceneOrFile;
    if (isFile) {
        if (!fs::is_regular_file(sceneOrFile)) {
            messages << "douse: no such scene file \"" << sceneOrFile << "\"\n";
            return 1;
        }
        useSceneFile(engine, sceneOrFile);
    }
    // Both start at 0 because findInCatalogue leaves them alone for an unlisted scene, which then
    // plays as the first level.
    int sectionIndex = 0, levelIndex = 0;
    if (!findInCatalogue(scene, sectionIndex, levelIndex))
        messages << "douse: " << scene << " is not in the catalogue; playing it as the first level\n";
    LevelManager::sectionIndex = sectionIndex;
    LevelManager::levelIndex = levelIndex;
    Time::setTimeScale(1);
    LevelRunner runner(engine);
    // Its take also lands in the log, as a take played by hand does.
    LevelRunResult r = runner.runScript(scene, script, LevelRunner::kGraceSeconds, LevelRunner::RecorderLines::Logged);
    // Done before the result is looked at, so that every return below leaves the normal scene
    // source in place.
    if (isFile) engine.sceneFiles().install(engine.scenes());
    if (!r.loaded) {
        messages << "douse: cannot load the scene \"" << scene << "\" (see the log)\n";
        return 1;
    }
    // Only the JSON goes to out and all remarks go to messages, so the output can be redirected
    // into a file as it is.
    std::string json = HintBeanList{r.recorded}.toJson() + "\n";
    if (outPath.empty()) out << json;
    else if (!Files::writeAllText(outPath, json)) {
        messages << "douse: cannot write \"" << outPath << "\"\n";
        return 1;
    }
    out.flush();
    messages << "recorded " << r.recorded.size() << " tap" << (r.recorded.size() == 1 ? "" : "s") << "; the run "
             << describeRun(r) << (r.problem.empty() ? "" : " (" + r.problem + ")") << "\n";
    // The recording has been written by now even if the run was lost; the exit code tells the
    // caller whether it proves the level.
    return r.won && r.problem.empty() ? 0 : 1;
}

}  // namespace douse
