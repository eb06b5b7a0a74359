#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace douse {

struct WindowOptions {
    std::string title = "Douse";
    int width = 0;  // window coordinates; 0: a 9:16 size that fits the desktop (540x960 at most)
    int height = 0;
    bool fullscreen = false;
};

// The game's window: resizable, portrait, high-DPI aware. Its event pump feeds Input
// (mouse button 0 and the first finger as the pointer, in screen pixels; Escape and the
// Android back key as back), keeps Screen's sizes current, toggles fullscreen on F11 and
// Alt+Enter, reports going to the background and back, and notes a quit request.
class Window {
public:
    // Null (and an error line) when SDL cannot open a window.
    static std::unique_ptr<Window> open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }

    // Handles every pending event. Call once per frame, after Input::beginFrame.
    void pumpEvents();
    // One event (pumpEvents calls this; tests feed events directly).
    void handleEvent(const SDL_Event& event);

    // Off: pointer and key events are not fed to Input (a replay in the window plays its own).
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }

    bool quitRequested() const { return quit_; }
    // True once after the window was uncovered, resized or restored: what it shows must be
    // drawn again even if nothing in the game changed.
    bool takeRedrawRequest() {
        bool requested = redraw_;
        redraw_ = false;
        return requested;
    }
    void requestQuit() { quit_ = true; }

    // Called with true when the window loses focus or is minimised, false on return;
    // the driver passes it on to Runtime::setApplicationPaused.
    void setBackgroundCallback(std::function<void(bool inBackground)> callback) { onBackground_ = std::move(callback); }
    bool inBackground() const { return inBackground_; }

    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    bool isFullscreen() const;

    // Window coordinates (what events report) and drawable pixels.
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // Tells Screen the current window and drawable sizes (on open and on every resize).
    void updateScreenSize() const;

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    void setBackground(bool inBackground);

    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool redraw_ = true;
    bool inBackground_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    int64_t finger_ = -1;  // the finger that is the pointer, -1: none
    bool mouseHeld_ = false;
    bool inputEnabled_ = true;
    std::function<void(bool)> onBackground_;
};

// Paces the frame loop: with vsync the present already waits for the display, otherwise it
// sleeps to 60 frames per second (never spins). Returns the real time of the frame, in
// seconds, capped so that a stall (a debugger, a dragged window) is not one giant step.
class FramePacer {
public:
    explicit FramePacer(bool vsync, double framesPerSecond = 60.0);
    double waitForNextFrame();
    // After a frame that presented nothing (so nothing waited for the display): sleeps until
    // the next frame is due, waking early for input, but not before a quarter of a frame has
    // passed, so that a stream of mouse motion cannot run the loop flat out.
    void idleUntilNextFrame();
    bool pacesBySleeping() const { return !vsync_; }
    static constexpr double kMaxFrameSeconds = 0.25;

private:
    bool vsync_;
    double period_;
    uint64_t last_ = 0;
    uint64_t deadline_ = 0;
    int fastFrames_ = 0;
};

}  // namespace douse
