#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace douse {

// Records a windowed run as a driver script in <data folder>/replays/, so that any run can be
// played again to the same state (`douse --replay FILE`, see Recording): the launch options
// that shape it, the data files it started from, then every pointer edge, drag, back key, trip
// to the background, clock step and screen resize, each by the frame it came before. Lines are
// written as they happen, so a crash loses nothing: the crash handler adds the frame it
// happened in and names the file to send. The newest kRecordingsKept recordings are kept.
class RunRecorder {
public:
    static constexpr size_t kRecordingsKept = 5;
    static constexpr const char* kFolder = "replays";
    // The data files a run reads at start, relative to the data folder; a recording carries them.
    static const std::vector<std::string>& startFiles();

    // Starts a recording of a run with these launch options (as on a command line); null, with
    // a warning, when the folder cannot be written.
    static std::unique_ptr<RunRecorder> start(const std::filesystem::path& dataDirectory,
                                              const std::vector<std::string>& launchOptions);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Events from now on come before this frame (counted from 0).
    void beginFrame(int64_t frame);
    // What was fed to Input (moves only while the pointer is held: nothing else reads them);
    // returns the point the game is to see: the recorded point as the driver will turn it back
    // into screen pixels, a hair (under a thousandth of a pixel) from the one given.
    Vec2 input(Input::Feed feed, Vec2 screen);
    void background(double seconds);
    void clock(double seconds);
    // The screen's new size (nothing when it is the size recorded last).
    void screen(int width, int height);
    // The run ended after this many frames.
    void finish(int64_t frames);

    // A screen point as a script holds it, in reference pixels.
    static Vec2 referencePoint(Vec2 screen);

private:
    RunRecorder(std::filesystem::path path, int fd);
    void write(const std::string& line);
    void event(const std::string& action);

    std::filesystem::path path_;
    int fd_ = -1;
    int64_t frame_ = 0;
    bool held_ = false;
    int width_ = 0, height_ = 0;  // the screen size the driver will have at this point
    bool finished_ = false;
};

}  // namespace douse
