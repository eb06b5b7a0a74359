/*
 * Opens an SDL window, turns its events into pointer and back input, and times the frame loop.
 * Each polled event goes through one handler, which sends positions through Screen's
 * window-to-screen conversion, so Screen's sizes have to be current before input is handled. Mouse
 * and finger share one pointer: whichever presses first holds it until its release. Focus and
 * minimising are tracked apart and merged into one background state. The pacer keeps its own
 * clock, apart from the window.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"

namespace douse {
namespace {

// A 9:16 window that fits the desktop's usable area, 540x960 at most.
void defaultSize(int& width, int& height) {
    height = 960;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(height, static_cast<int>(usable.h * 0.9));
    // The floor is applied last and wins on a tiny desktop. With 1000 usable rows the height is
    // 900 and the width 900 * 9 / 16 = 506.
    height = std::max(height, 320);
    width = height * 9 / 16;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    // Touch arrives as finger events; mouse events synthesised from touch are ignored below,
    // and the mouse is not turned into touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    int width = options.width, height = options.height;
    // One missing size replaces both, which keeps the 9:16 shape.
    if (width <= 0 || height <= 0) defaultSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, flags);
    if (!sdl) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        // Balances the successful init above; once a Window exists its destructor does this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(sdl, 180, 320);
    std::unique_ptr<Window> window(new Window(sdl));
    // Sets Screen's sizes at once, so conversions work before any resize event arrives.
    window->updateScreenSize();
    return window;
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

void Window::updateScreenSize() const {
    Screen::setOutputSize(drawableWidth(), drawableHeight());
    Screen::setWindowSize(width(), height());
}

// SDL's desktop fullscreen flag contains the plain fullscreen bit, so this test covers both modes.
bool Window::isFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("cannot change fullscreen: ") + SDL_GetError());
    updateScreenSize();
}

void Window::setBackground(bool inBackground) {
    // Several events can describe one switch, such as focus lost and then minimised; the callback
    // hears only of changes.
    if (inBackground == inBackground_) return;
    inBackground_ = inBackground;
    if (onBackground_) onBackground_(inBackground);
}

void Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void Window::handleEvent(const SDL_Event& e) {
    const bool input = e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION ||
                       e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION ||
                       e.type == SDL_FINGERUP;
    // Drops F11 and Alt+Enter too, while quit and window events still get through.
    if (input && !inputEnabled_) return;
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // Recorded as well as reported, because the next window event recomputes the background
        // state from these flags.
        minimised_ = true;
        setBackground(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        minimised_ = false;
        // Assumes focus, or a later window event could put the game back into the background.
        focused_ = true;
        setBackground(false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateScreenSize();
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            redraw_ = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
        }
        // Either flag is enough: a window restored without focus stays in the background until it
        // has focus too.
        setBackground(!focused_ || minimised_);
        break;
    case SDL_KEYDOWN:
        // Without this, holding F11 would keep flipping fullscreen.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11 ||
            ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
            toggleFullscreen();
        else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                 e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            Input::pressBack();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
        mouseHeld_ = true;
        Input::pointerDown(Screen::windowToScreen({float(e.button.x), float(e.button.y)}));
        break;
    case SDL_MOUSEMOTION:
        // Moves are passed on with no button held as well.
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
        Input::pointerMove(Screen::windowToScreen({float(e.motion.x), float(e.motion.y)}));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only after a press that was accepted, so Input gets no stray pointerUp.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
        mouseHeld_ = false;
        Input::pointerUp(Screen::windowToScreen({float(e.button.x), float(e.button.y)}));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 across the window.
        Vec2 window{e.tfinger.x * Screen::windowWidth(), e.tfinger.y * Screen::windowHeight()};
        Vec2 screen = Screen::windowToScreen(window);
        int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (finger_ >= 0 || mouseHeld_) break;  // only the first finger is the pointer
            finger_ = id;
            Input::pointerDown(screen);
        } else if (id == finger_) {
            if (e.type == SDL_FINGERMOTION) {
                Input::pointerMove(screen);
            } else {
                // Other fingers still down do not take over; the pointer needs a new press.
                finger_ = -1;
                Input::pointerUp(screen);
            }
        }
        break;
    }
    default:
        break;
    }
}

FramePacer::FramePacer(bool vsync, double framesPerSecond)
    : vsync_(vsync), period_(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)) {}

double FramePacer::waitForNextFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t periodTicks = static_cast<uint64_t>(period_ * frequency);
    uint64_t now = SDL_GetPerformanceCounter();
    // The first call has no earlier frame to measure from, so it returns one nominal period
    // without waiting.
    if (last_ == 0) {
        last_ = now;
        deadline_ = now + periodTicks;
        return period_;
    }
    if (!vsync_) {
        if (now < deadline_) {
            // Whole milliseconds only: waking a little early is evened out by the fixed deadline.
            auto ms = static_cast<Uint32>((deadline_ - now) * 1000 / static_cast<uint64_t>(frequency));
            if (ms > 0) SDL_Delay(ms);
            now = SDL_GetPerformanceCounter();
        }
        // Stepping from the old deadline rather than from now keeps an early or late wake-up from
        // shifting later frames.
        deadline_ += periodTicks;
        if (now > deadline_ + periodTicks) deadline_ = now + periodTicks;  // fell behind: do not catch up
    }
    double seconds = static_cast<double>(now - last_) / frequency;
    last_ = now;
    // A driver may claim vsync and not wait (some compositors, a hidden window): after a run
    // of frames far shorter than a refresh, pace by sleeping instead of spinning.
    if (vsync_) {
        // At 60 frames per second the limit is about 4.2 ms; one longer frame starts the count
        // again.
        fastFrames_ = seconds < period_ * 0.25 ? fastFrames_ + 1 : 0;
        if (fastFrames_ >= 30) {
            vsync_ = false;
            // The deadline does not advance under vsync, so it is stale here and starts afresh.
            deadline_ = now + periodTicks;
            Log::info("presenting does not wait for vsync; pacing frames by sleeping");
        }
    }
    // Only the returned step is capped: after a 2-second stall the game gets 0.25 s, and the next
    // frame is measured from now.
    return std::min(seconds, kMaxFrameSeconds);
}

void FramePacer::idleUntilNextFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto ticks = [&](double seconds) { return static_cast<uint64_t>(seconds * frequency); };
    // Both times count from the last waitForNextFrame: at 60 frames per second, roughly 4.2 ms and
    // 16.7 ms after it.
    const uint64_t due = last_ + ticks(period_), earliest = last_ + ticks(period_ / 4);
    auto msUntil = [&](uint64_t when) {
        uint64_t now = SDL_GetPerformanceCounter();
        // Comparing first matters because the unsigned subtraction would wrap for a time already
        // past.
        return now >= when ? 0 : static_cast<int>((when - now) * 1000 / static_cast<uint64_t>(frequency));
    };
    if (int ms = msUntil(earliest); ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    // With a null event SDL leaves what it finds in the queue, so pumpEvents still receives it.
    if (int ms = msUntil(due); ms > 0) SDL_WaitEventTimeout(nullptr, ms);
    // The sleeping pacer keeps a deadline of its own: the frame is due now (early, for input).
    if (!vsync_) deadline_ = SDL_GetPerformanceCounter();
}

}  // namespace douse
