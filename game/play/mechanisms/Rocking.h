#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace douse {

// A spawner of falling rocks, forever, in scaled time: waveCount rocks 0.3 s apart at its own
// position, then a pause of interval seconds. Every rock is removed kRockLifetime seconds
// after it appears, whether or not the spawner is still there.
class Rocking : public Component {
public:
    static constexpr float kRockSpacing = 0.3f;   // seconds between the rocks of a wave
    static constexpr float kRockLifetime = 3.0f;  // seconds

    std::string rock;  // template of one rock
    int32_t waveCount = 3;
    float interval = 1.0f;

    void start() override;

private:
    Routine waves();
    void spawnRock();
};

}  // namespace douse
