#pragma once
#include <cstdint>
#include <iosfwd>

namespace douse {

class RenderSystem;

// --frame-stats: how much of a run the window sat idle. Counts the frames run and those drawn
// and presented, and the process's processor time (every thread: drawing, sound, the ads'
// callbacks) as a share of one core over the run's wall-clock time, and the main thread's alone
// (the game's own frames and the calls into the graphics driver, without the threads a software
// rasteriser draws on).
class FrameStats {
public:
    FrameStats();
    void countFrame() { ++frames_; }
    // One line: "frames: 600 run, 12 drawn, 588 idle (98.0 %); CPU 2.1 % of a core over 10.0 s
    // (main thread 1.8 %); drawn frames redrew 3.5 % of the screen": the last figure is the
    // average share of the output a drawn frame drew (100 % where frames are drawn whole).
    void print(const RenderSystem* render, std::ostream& out) const;

private:
    int64_t frames_ = 0;
    int64_t drawnAtStart_ = 0;
    double damagedAtStart_ = 0;
    double wallAtStart_ = 0;
    double cpuAtStart_ = 0;
    double mainCpuAtStart_ = 0;
};

}  // namespace douse
