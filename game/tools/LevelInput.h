#pragma once
#include <string>

namespace douse {

// What plays a level in a headless run: pointer input fed one frame at a time from the load
// of the level. LevelRunner calls beforeFrame() after Input::beginFrame() and before the
// engine runs the frame, afterFrame() once it has run.
class LevelInput {
public:
    virtual ~LevelInput() = default;

    // `frame` counts from 0 for the first frame after the load; `levelTime` is the scaled
    // seconds from the load to the start of this frame.
    virtual void beforeFrame(int frame, float levelTime) = 0;
    virtual void afterFrame() = 0;
    // Taps that removed their object.
    virtual int taps() const = 0;
    // Why a step could not be performed; empty when all went well.
    virtual const std::string& problem() const = 0;
};

}  // namespace douse
