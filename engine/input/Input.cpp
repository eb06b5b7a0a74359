#include "engine/input/Input.h"

namespace douse {
namespace {

struct InputState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool back = false;
    Vec2 position;
    bool touchActive = false;
    Touch touch;
    bool blocked = false;
};

InputState& state() {
    static InputState s;
    return s;
}

std::function<Vec2(Input::Feed, Vec2)>& feedListener() {
    static std::function<Vec2(Input::Feed, Vec2)> listener;
    return listener;
}

Vec2 fed(Input::Feed feed, Vec2 screen) { return feedListener() ? feedListener()(feed, screen) : screen; }

}  // namespace

bool Input::getMouseButtonDown(int button) { return button == 0 && state().down && !state().blocked; }
bool Input::getMouseButton(int button) { return button == 0 && state().held && !state().blocked; }
bool Input::getMouseButtonUp(int button) { return button == 0 && state().up && !state().blocked; }
Vec2 Input::mousePosition() { return state().position; }
bool Input::backKeyDown() { return state().back && !state().blocked; }

void Input::setBlocked(bool blocked) { state().blocked = blocked; }
bool Input::isBlocked() { return state().blocked; }
bool Input::rawPointerDown() { return state().down; }
bool Input::rawPointerUp() { return state().up; }
bool Input::rawBackKeyDown() { return state().back; }

int Input::touchCount() { return state().touchActive && !state().blocked ? 1 : 0; }
Touch Input::getTouch(int index) { return state().touch; }

void Input::beginFrame() {
    auto& s = state();
    s.down = s.up = s.back = false;
    if (s.touchActive) {
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) s.touchActive = false;
        else s.touch.phase = TouchPhase::Stationary;
    }
}

void Input::setFeedListener(std::function<Vec2(Feed, Vec2)> listener) { feedListener() = std::move(listener); }

void Input::pointerDown(Vec2 screen) {
    screen = fed(Feed::Down, screen);
    auto& s = state();
    s.down = true;
    s.held = true;
    s.position = screen;
    s.touchActive = true;
    s.touch = Touch{0, screen, TouchPhase::Began};
}

void Input::pointerMove(Vec2 screen) {
    screen = fed(Feed::Move, screen);
    auto& s = state();
    s.position = screen;
    if (s.touchActive && s.touch.phase != TouchPhase::Began) {
        s.touch.position = screen;
        s.touch.phase = TouchPhase::Moved;
    } else if (s.touchActive) {
        s.touch.position = screen;
    }
}

void Input::pointerUp(Vec2 screen) {
    screen = fed(Feed::Up, screen);
    auto& s = state();
    s.up = true;
    s.held = false;
    s.position = screen;
    if (s.touchActive) {
        s.touch.position = screen;
        s.touch.phase = TouchPhase::Ended;
    }
}

void Input::pressBack() {
    fed(Feed::Back, {});
    state().back = true;
}

void Input::reset() { state() = InputState{}; }

}  // namespace douse
