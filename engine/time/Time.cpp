/*
 * Keeps the game's scaled and real clocks in one shared record, which beginFrame advances once per
 * call and the getters read back.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace douse {
namespace {

struct TimeState {
    float scale = 1.0f;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    int64_t frames = 0;
    bool inFixed = false;
};

TimeState& state() {
    static TimeState s;
    return s;
}

}  // namespace

float Time::timeScale() { return state().scale; }
// Negative scales become 0, and so does NaN: its comparison fails, so max returns its first
// argument.
void Time::setTimeScale(float scale) { state().scale = std::max(0.0f, scale); }
float Time::deltaTime() { return state().inFixed ? kFixedDeltaTime : state().delta; }
float Time::unscaledDeltaTime() { return state().unscaledDelta; }
double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
int64_t Time::frameCount() { return state().frames; }
bool Time::inFixedStep() { return state().inFixed; }

// Also puts the time scale back to 1 and leaves the fixed step.
void Time::reset() { state() = TimeState{}; }

void Time::beginFrame(double realDelta) {
    auto& s = state();
    s.unscaledDelta = static_cast<float>(realDelta);
    // At scale 0.5, a realDelta of 0.02 moves the scaled clock by 0.01 and the real one by 0.02.
    s.delta = static_cast<float>(realDelta * s.scale);
    s.unscaledTime += realDelta;
    s.time += realDelta * s.scale;
    ++s.frames;
}

void Time::setInFixedStep(bool inStep) { state().inFixed = inStep; }

}  // namespace douse
