#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/app/DriverScript.h"
#include "game/hints/HintBean.h"
#include "game/tools/WrongPlays.h"

namespace douse {

class Engine;
class LevelRunner;
struct LevelRunResult;

// Whether a command-line scene argument names a file ("content/Scenes/x_1.json") rather than a
// scene of the built content ("x_1").
bool isSceneFile(const std::string& arg);
// Makes the engine build the scene named like the file's stem from that file (one being edited,
// not yet copied into the built content); other scenes still come from the content. Returns
// that name. engine.sceneFiles().install(engine.scenes()) undoes it.
std::string useSceneFile(Engine& engine, const std::filesystem::path& file);

// Where a scene sits in LevelConfig/sectionConfig.txt (indices from 0); false when it is not listed.
bool findInCatalogue(const std::string& scene, int& sectionIndex, int& levelIndex);

// A level named on the command line: a scene of the catalogue, or a scene file being edited.
struct LevelTarget {
    std::string scene;        // its name (a file's stem)
    std::string sectionName;  // from the catalogue, else the name before its last "_"
    int sectionIndex = -1, levelIndex = -1;  // -1 when it is not in the catalogue
    bool isFile = false;
    std::filesystem::path file;
    std::optional<std::filesystem::path> contentDir;  // a file's own content folder (.../Scenes/X.json)

    bool listed() const { return sectionIndex >= 0; }
    static LevelTarget of(const std::string& sceneOrFile);
    // Makes it the current level (a level outside the catalogue plays as the first one) at
    // time scale 1, and has the engine build a file's scene from that file.
    void install(Engine& engine) const;
    // Undoes what install did to the engine's scene source.
    void uninstall(Engine& engine) const;
};

// The recorded taps of a solution may differ this much in time from the shipped recording
// (seconds): a few frames, so hand-rounded times still match.
constexpr float kTapTimeTolerance = 0.05f;

// "Hints/Solutions/<section>/<scene>": a driver script that solves the level, drags included.
std::string solutionScriptPath(const std::string& sectionName, const std::string& sceneName);

// What a level ships besides its scene: the recording and, when there are, the solution
// script and the wrong plays. `*Error` says why one could not be read (empty when fine or, for
// the optional ones, absent).
struct LevelSolutionFiles {
    std::string recordingPath, scriptPath, wrongPlaysPath;
    std::optional<HintBeanList> recording;
    std::string recordingError;
    std::optional<DriverScript> script;
    std::string scriptError;
    std::optional<WrongPlayList> wrongPlays;
    std::string wrongPlaysError;

    // From the game's resources, or from a content folder being edited (`contentDir` holds
    // Hints/...), falling back to the resources for what is not there.
    static LevelSolutionFiles load(const std::string& sectionName, const std::string& sceneName,
                                   const std::optional<std::filesystem::path>& contentDir = std::nullopt);
};

// Problems of the loaded level scene: objects every level needs ("sprites", Man, a way to win,
// ClickDismiss, GameController, HintHelpter, a fail detector) and recording steps that name no
// object of the tappable list or no generator. Empty when fine.
std::vector<std::string> levelReferenceProblems(const HintBeanList* recording);

// Empty when `actual` taps the same objects in the same order as `expected`, each within
// kTapTimeTolerance; otherwise the first difference.
std::string compareTaps(const std::vector<HintBean>& expected, const std::vector<HintBean>& actual);

// "won, 3 stars, 1.2 s used, 2 taps" or "not won (exploded after 7.8 s, 2 taps)".
std::string describeRun(const LevelRunResult& r);

// Checks the solution script of a level (when it has one): it must win with 3 stars and tap
// what the recording taps. Appends its verdict to `out`; false when it failed.
bool checkSolutionScript(LevelRunner& runner, const std::string& scene, const LevelSolutionFiles& files,
                         std::string& out);

// Plays the level's wrong plays (when it has any): each must end by the retry countdown or the
// man blowing up within its time (by default the level's). Appends a verdict per play (or why
// they cannot be read) to `lines`; false when one failed.
bool checkWrongPlays(LevelRunner& runner, const std::string& scene, const LevelSolutionFiles& files,
                     std::vector<std::string>& lines);

// `douse --check-level SCENE_OR_FILE`: one level, in detail. Returns the exit code (0 fine).
int checkLevel(Engine& engine, const std::string& sceneOrFile, std::ostream& out);

// `douse --record-hint --scene SCENE --script FILE [--out FILE]`: runs the script on the level
// (a catalogue scene name or a scene file) with the recorder on and writes the recording of its taps to outPath (empty: `out`). A short
// summary goes to `messages`. Returns 0 when the run won, 1 otherwise (the recording is
// written all the same).
int recordHint(Engine& engine, const std::string& sceneOrFile, const DriverScript& script,
               const std::string& outPath, std::ostream& out, std::ostream& messages);

}  // namespace douse
