// A quick click (press and release inside one frame) must reach the game as a press in that
// frame and a release in the next, whether it comes from the mouse, a finger or the driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"

using namespace douse;

namespace {

// What game code sees of the pointer in one frame.
struct Seen {
    int touches = 0;
    TouchPhase phase = TouchPhase::Canceled;
    bool down = false, held = false, up = false;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{touches " << s.touches << ", phase " << int(s.phase) << ", down " << s.down << ", held " << s.held
               << ", up " << s.up << "}";
}

Seen seen() {
    Seen s;
    s.touches = Input::touchCount();
    if (s.touches > 0) s.phase = Input::getTouch(0).phase;
    s.down = Input::getMouseButtonDown();
    s.held = Input::getMouseButton();
    s.up = Input::getMouseButtonUp();
    return s;
}

const Seen kNothing{0, TouchPhase::Canceled, false, false, false};
const Seen kBegan{1, TouchPhase::Began, true, true, false};
const Seen kEnded{1, TouchPhase::Ended, false, false, true};
const Seen kHeld{1, TouchPhase::Stationary, false, true, false};

// One way of feeding the pointer: the window's mouse, its first finger, or the driver's calls.
struct Source {
    std::string name;
    std::function<void(Window&, Vec2)> press, release;
};

SDL_Event mouseButton(Uint32 type, Vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(window.x);
    e.button.y = int(window.y);
    return e;
}

SDL_Event finger(Uint32 type, Vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = window.x / Screen::windowWidth();
    e.tfinger.y = window.y / Screen::windowHeight();
    return e;
}

std::vector<Source> sources() {
    return {
        {"mouse", [](Window& w, Vec2 p) { w.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, p)); },
         [](Window& w, Vec2 p) { w.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, p)); }},
        {"finger", [](Window& w, Vec2 p) { w.handleEvent(finger(SDL_FINGERDOWN, p)); },
         [](Window& w, Vec2 p) { w.handleEvent(finger(SDL_FINGERUP, p)); }},
        {"driver", [](Window&, Vec2 p) { Input::pointerDown(Screen::windowToScreen(p)); },
         [](Window&, Vec2 p) { Input::pointerUp(Screen::windowToScreen(p)); }},
    };
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        window = Window::open({"input", 540, 960, false});
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        window.reset();
        Screen::setOutputSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
        Screen::setWindowSize(0, 0);
        Input::reset();
    }
    std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(InputTest, AQuickClickIsAPressInItsFrameAndAReleaseInTheNext) {
    const Vec2 at{200, 300};
    for (const Source& source : sources()) {
        SCOPED_TRACE(source.name);
        Input::reset();
        Input::beginFrame();
        source.press(*window, at);
        source.release(*window, at);
        EXPECT_EQ(seen(), kBegan);
        EXPECT_EQ(Input::mousePosition(), Screen::windowToScreen(at));
        Input::beginFrame();
        EXPECT_EQ(seen(), kEnded);
        Input::beginFrame();
        EXPECT_EQ(seen(), kNothing);
    }
}

TEST_F(InputTest, EdgesThatShareAFrameAreSeenOneFrameEachInOrder) {
    const Vec2 a{100, 100}, b{400, 800};
    for (const Source& source : sources()) {
        SCOPED_TRACE(source.name);
        Input::reset();
        // A drag ends and a new press starts in the same frame: the release is not lost
        // under the press, and the press keeps its own position.
        Input::beginFrame();
        source.press(*window, a);
        Input::beginFrame();
        EXPECT_EQ(seen(), kHeld);
        source.release(*window, a);
        source.press(*window, b);
        EXPECT_EQ(seen(), kEnded);
        EXPECT_EQ(Input::mousePosition(), Screen::windowToScreen(a));
        Input::beginFrame();
        EXPECT_EQ(seen(), kBegan);
        EXPECT_EQ(Input::mousePosition(), Screen::windowToScreen(b));
        // Two whole clicks in one frame take two frames each.
        Input::beginFrame();
        source.release(*window, b);
        source.press(*window, a);
        source.release(*window, a);
        std::vector<Seen> frames{seen()};
        for (int i = 0; i < 3; ++i) {
            Input::beginFrame();
            frames.push_back(seen());
        }
        EXPECT_EQ(frames, (std::vector<Seen>{kEnded, kBegan, kEnded, kNothing}));
    }
}

TEST_F(InputTest, ResetDropsWhatWaits) {
    Input::beginFrame();
    Input::pointerDown({10, 10});
    Input::pointerUp({10, 10});
    Input::reset();
    Input::beginFrame();
    EXPECT_EQ(seen(), kNothing);
}
