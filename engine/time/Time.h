#pragma once
#include <cstdint>

namespace douse {

// Frame time, as the game sees it. Scaled values follow the global time scale (0 pauses the
// game's mechanics); unscaled ("real") values always run. The physics step is fixed at 1/60 s
// of scaled time. Inside fixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static constexpr float kFixedDeltaTime = 1.0f / 60.0f;

    static float timeScale();
    static void setTimeScale(float scale);

    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static int64_t frameCount();
    static bool inFixedStep();

    // Driven by the frame loop.
    static void reset();
    static void beginFrame(double realDelta);
    static void setInFixedStep(bool inStep);
};

}  // namespace douse
