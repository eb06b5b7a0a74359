#pragma once
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace douse::testing {

// A runtime with the scheduler registered; frames are exactly 1/60 s.
class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { runtime.addSystem(&scheduler); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime.frame(1.0 / 60);
    }
    static int frame() { return static_cast<int>(Time::frameCount()); }

    Runtime runtime;
    Scheduler scheduler;
};

// A component that owns routines and calls in tests.
struct Owner : Component {};

// Sets a flag when destroyed: shows a coroutine frame was really torn down.
struct DestroyFlag {
    bool* flag;
    explicit DestroyFlag(bool* f) : flag(f) {}
    ~DestroyFlag() { *flag = true; }
};

}  // namespace douse::testing
