#pragma once

namespace douse {

// A piece of the engine that takes part in the frame loop (physics, routines, drawing, saving).
// The loop calls the hooks in the order of the frame, see Runtime::frame.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void beginFrame() {}
    // One fixed physics step, after the components' fixedUpdate.
    virtual void fixedStep() {}
    // After all update hooks: routines, delayed calls and tweens advance here.
    virtual void afterUpdate() {}
    virtual void render() {}
    // After destroys and scene loads were carried out.
    virtual void endFrame() {}
    virtual void applicationPause(bool paused) {}
};

}  // namespace douse
