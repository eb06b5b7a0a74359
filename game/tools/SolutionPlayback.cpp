/*
 * Drives a level's stored solution through the running game and reports progress as lines of text.
 * prepare() comes before the load: it sets LevelManager's static section and level, reads the
 * solution files and wraps the solution in a SolutionFeeder. start() must follow the load, since
 * it looks up the GameController and takes the clock's zero. From then on beforeFrame() passes
 * input to the feeder and afterFrame() reports problems, the end of the input and the outcome,
 * until the level is decided or its controller is gone.
 */
#include "game/tools/SolutionPlayback.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelOutcome.h"
#include "game/flow/LevelManager.h"
#include "game/play/GameController.h"

namespace douse {
namespace {

namespace fs = std::filesystem;

// "after 233 frames (3.88 s)": the level clock beside the frame count.
std::string when(int frames, double levelTime) {
    char text[64];
    std::snprintf(text, sizeof text, "after %d frames (%.2f s)", frames, levelTime);
    return text;
}

}  // namespace

std::unique_ptr<SolutionPlayback> SolutionPlayback::prepare(const std::string& sceneOrFile, std::ostream& out,
                                                            std::ostream& errors) {
    bool isFile = isSceneFile(sceneOrFile);
    std::string scene = isFile ? fs::path(sceneOrFile).stem().string() : sceneOrFile;
    int sectionIndex = -1, levelIndex = -1;
    std::string sectionName, place;
    if (findInCatalogue(scene, sectionIndex, levelIndex)) {
        sectionName = LevelManager::getSection(sectionIndex).name;
        // Indexes count from 0 and the text from 1, so level index 4 is shown as level 5.
        place = "section " + sectionName + ", level " + std::to_string(levelIndex + 1);
    } else {
        // Cuts at the last underscore: "Ice_Cave_12" gives the section "Ice_Cave". A name without
        // an underscore is taken whole.
        auto cut = scene.rfind('_');
        sectionName = cut == std::string::npos ? scene : scene.substr(0, cut);
        place = "not in the catalogue: section " + sectionName + " assumed, played as the first level";
    }
    // The -1 that stands for "not found" is no usable index, so it is raised to 0 here.
    LevelManager::sectionIndex = std::max(sectionIndex, 0);
    LevelManager::levelIndex = std::max(levelIndex, 0);

    // A file being edited reads its solution from the content folder it sits in.
    std::optional<fs::path> contentDir;
    fs::path dir = fs::path(sceneOrFile).parent_path();
    // For "content/Scenes/x" the content folder is "content"; for "Scenes/x" the parent path is
    // empty and "." stands in for it. A file in a folder of another name leaves contentDir unset.
    if (isFile && dir.filename() == "Scenes") contentDir = dir.parent_path().empty() ? fs::path(".") : dir.parent_path();
    LevelSolutionFiles files = LevelSolutionFiles::load(sectionName, scene, contentDir);
    // A script that has an error ends the attempt here; the recording is not played in its place.
    if (!files.scriptError.empty()) {
        errors << "douse: " << files.scriptError << "\n";
        return nullptr;
    }
    if (files.script) {
        out << scene << ": playing " << files.scriptPath << " (" << place << ")\n";
        // The constructor is private and out of reach of std::make_unique, hence the plain new.
        return std::unique_ptr<SolutionPlayback>(new SolutionPlayback(scene, SolutionFeeder(*files.script), out));
    }
    if (!files.recording) {
        errors << "douse: " << scene << " has no solution to play: " << files.recordingError << "\n";
        return nullptr;
    }
    size_t taps = files.recording->hints.size();
    out << scene << ": playing " << files.recordingPath << ", " << taps << " tap" << (taps == 1 ? "" : "s") << " ("
        << place << ")\n";
    return std::unique_ptr<SolutionPlayback>(new SolutionPlayback(scene, SolutionFeeder(files.recording->hints), out));
}

SolutionPlayback::SolutionPlayback(std::string scene, SolutionFeeder feeder, std::ostream& out)
    : scene_(std::move(scene)), feeder_(std::move(feeder)), out_(out) {}

bool SolutionPlayback::start() {
    auto* controller = GameObject::findObjectOfType<GameController>();
    if (!controller) {
        say("no GameController: not a level, nothing is played");
        return false;
    }
    level_ = controller->gameObject()->ref();
    start_ = Time::time();
    started_ = true;
    return true;
}

// Input goes in while the level is being played: not before start(), not once it is decided
// (the result dialog is the player's), not after it has been left.
bool SolutionPlayback::playing() const { return level_ && !decided_; }

void SolutionPlayback::beforeFrame() {
    // level_ is null both before start() and after the level was left; started_ tells the two
    // apart, and left_ keeps the line from being repeated every frame.
    if (started_ && !left_ && !level_) {
        left_ = true;
        say("the level was left " + when(frame_, Time::time() - start_) + "; the solution stops");
    }
    if (!playing()) return;
    feeder_.beforeFrame(frame_, static_cast<float>(Time::time() - start_));
}

void SolutionPlayback::afterFrame() {
    if (!playing()) return;
    // Counted before the reports below, so the first frame, which the feeder received as 0, is
    // reported as 1.
    ++frame_;
    feeder_.afterFrame();
    double levelTime = Time::time() - start_;
    // Compared with the last text reported, so a problem that stays in the feeder for many frames
    // gives one line.
    if (feeder_.problem() != lastProblem_) {
        lastProblem_ = feeder_.problem();
        say("problem: " + lastProblem_);
    }
    if (!fedReported_ && feeder_.finished()) {
        fedReported_ = true;
        say("solution fed " + when(frame_, levelTime));
    }
    LevelOutcome outcome = LevelOutcome::current();
    // Tested after the feeder's reports, so when the input ends in the deciding frame, "solution
    // fed" still comes before the result.
    if (!outcome.decided()) return;
    decided_ = true;
    if (outcome.won) say("won " + when(frame_, levelTime) + ", " + std::to_string(GameController::starCount) + " stars");
    else say(std::string(outcome.exploded ? "exploded " : "retry countdown ") + when(frame_, levelTime));
}

void SolutionPlayback::say(const std::string& what) {
    out_ << scene_ << ": " << what << "\n";
    out_.flush();
}

}  // namespace douse
