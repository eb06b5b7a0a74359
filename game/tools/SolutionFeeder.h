#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "game/app/DriverScript.h"
#include "game/hints/HintBean.h"
#include "game/tools/LevelInput.h"

namespace douse {

class GameObject;

// Feeds a level's solution as pointer input, one frame at a time, from the load of the level:
// either a recording's taps or a solution script's events.
class SolutionFeeder : public LevelInput {
public:
    // Taps each recorded object on screen in the first frame after the level clock reached its
    // time, as a hint would show it and a quick player tap it. A step on a generated balloon
    // taps the balloon its generator made.
    explicit SolutionFeeder(std::vector<HintBean> steps);
    // A driver script's pointer events (press, move, release, tap, tapObject, key) by frame.
    explicit SolutionFeeder(DriverScript script);

    void beforeFrame(int frame, float levelTime) override;
    void afterFrame() override;

    // Every step performed (or skipped with a problem) and the last release sent.
    bool finished() const;
    // Scaled seconds (taps) or frames converted at 1/60 s (script) at which the last input comes.
    float lastInputTime() const;
    // Recorded taps that removed their object (taps only).
    int taps() const override { return taps_; }
    // Index of the first step not yet performed (taps only).
    size_t nextStep() const { return next_; }
    // Why the latest step (or script line) could not be performed; empty when all went well.
    const std::string& problem() const override { return problem_; }

private:
    void feedTap(float levelTime);
    void feedScript(int frame);
    void settleTap();

    bool fromScript_ = false;
    std::vector<HintBean> steps_;
    DriverScript script_;
    size_t next_ = 0;
    std::vector<Ref<GameObject>> clickables_;  // taken at the load, as the hint player takes it
    bool listed_ = false;
    std::optional<Vec2> release_;  // the pointer goes up here in the next frame
    Ref<GameObject> tapped_;
    bool pending_ = false;  // a recorded tap is under way
    int taps_ = 0;
    std::string problem_;
};

}  // namespace douse
