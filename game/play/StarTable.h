#pragma once

namespace douse {

// Stars and star-meter fill for a burnt time t, in single precision. The meter falls linearly
// from 1 to 0 over the whole fuse and crosses 2/3 and 1/3 where the star count drops.
struct StarState {
    int stars = 0;
    float fill = 0;
};

StarState starStateAt(float t, float time1, float time2, float time3);

}  // namespace douse
