#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "game/tools/SolutionFeeder.h"

namespace douse {

class GameObject;

// `--play-solution`: a level's shipped solution fed into the game's own frame loop, headless or
// in the window, so it can be watched and photographed. Its solution script when the level has
// one, otherwise its recording's taps at their level-clock times. Progress goes to `out` as
// lines "<scene>: ..." (what is played, when the input is done, how the level ended), with
// frames counted as --screenshot counts them.
class SolutionPlayback {
public:
    // Before the level is loaded: places it in the catalogue (LevelManager's section and level,
    // as when entered from the menu; a scene not listed belongs to the section named before its
    // last "_") and reads its solution. `sceneOrFile` as for --scene. Null, with the reason on
    // `errors`, when it has no solution to play.
    static std::unique_ptr<SolutionPlayback> prepare(const std::string& sceneOrFile, std::ostream& out,
                                                     std::ostream& errors);

    // Right after the load: the level clock starts. False when the scene is no level.
    bool start();
    // Around each engine frame, after Input::beginFrame().
    void beforeFrame();
    void afterFrame();

private:
    SolutionPlayback(std::string scene, SolutionFeeder feeder, std::ostream& out);
    bool playing() const;
    void say(const std::string& what);

    std::string scene_;
    SolutionFeeder feeder_;
    std::ostream& out_;
    Ref<GameObject> level_;  // the level's controller: gone once the level is left
    double start_ = 0;       // Time::time() at the load
    int frame_ = 0;          // frames run since the load
    bool started_ = false;
    bool fedReported_ = false;
    bool decided_ = false;
    bool left_ = false;
    std::string lastProblem_;
};

}  // namespace douse
