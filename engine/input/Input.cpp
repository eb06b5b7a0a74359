/*
 * Keeps one shared pointer and back-key state that is fed by events and read by polling. A pointer
 * event passes through the listener, then either changes the state at once or joins a queue, so a
 * frame shows at most one press or release. beginFrame clears the last frame's edges and replays
 * the queue, so it must run before the new frame's events are fed. Blocking masks the game's reads
 * except the position; the state underneath keeps following events.
 */
#include "engine/input/Input.h"

#include <deque>

namespace douse {
namespace {

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vec2 position;
};

struct InputState {
    bool held = false;
    bool down = false;
    bool up = false;
    bool back = false;
    Vec2 position;
    bool touchActive = false;
    Touch touch;
    bool blocked = false;
    // Events that came after this frame's edge, oldest first.
    std::deque<PointerEvent> waiting;
};

InputState& state() {
    static InputState s;
    return s;
}

// Held apart from InputState, so Input::reset leaves the listener in place.
std::function<Vec2(Input::Feed, Vec2)>& feedListener() {
    static std::function<Vec2(Input::Feed, Vec2)> listener;
    return listener;
}

// What the listener (a recorder) makes of an event fed, before it is applied or waits.
Vec2 throughListener(Input::Feed kind, Vec2 screen) { return feedListener() ? feedListener()(kind, screen) : screen; }

void applyDown(InputState& s, Vec2 screen) {
    s.down = true;
    s.held = true;
    s.position = screen;
    s.touchActive = true;
    s.touch = Touch{0, screen, TouchPhase::Began};
}

void applyMove(InputState& s, Vec2 screen) {
    s.position = screen;
    if (!s.touchActive) return;
    s.touch.position = screen;
    // A press and a move in one frame still read as Began.
    if (s.touch.phase != TouchPhase::Began) s.touch.phase = TouchPhase::Moved;
}

void applyUp(InputState& s, Vec2 screen) {
    s.up = true;
    s.held = false;
    s.position = screen;
    // The touch stays active as Ended until the next beginFrame, so this frame can read it.
    if (s.touchActive) {
        s.touch.position = screen;
        s.touch.phase = TouchPhase::Ended;
    }
}

bool hasEdge(const InputState& s) { return s.down || s.up; }

// Applies the event now, or queues it when this frame already shows an edge it would hide.
void feed(InputState& s, PointerEvent e) {
    const bool isEdge = e.kind != PointerEvent::Kind::Move;
    // Once anything waits, moves wait too, or they would overtake an older release. Down, Up,
    // Move, Down in one frame: the first applies and three wait; the next frame applies Up and
    // Move, and the last Down waits once more.
    if (!s.waiting.empty() || (isEdge && hasEdge(s))) {
        s.waiting.push_back(e);
        return;
    }
    switch (e.kind) {
        case PointerEvent::Kind::Down: applyDown(s, e.position); break;
        case PointerEvent::Kind::Move: applyMove(s, e.position); break;
        case PointerEvent::Kind::Up: applyUp(s, e.position); break;
    }
}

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
    std::deque<PointerEvent> waiting;
    // Emptied first: feed queues everything while s.waiting holds events. Replayed events skip the
    // listener, which saw them when they were fed.
    waiting.swap(s.waiting);
    for (const PointerEvent& e : waiting) feed(s, e);
}

void Input::setFeedListener(std::function<Vec2(Feed, Vec2)> listener) { feedListener() = std::move(listener); }

void Input::pointerDown(Vec2 screen) { feed(state(), {PointerEvent::Kind::Down, throughListener(Feed::Down, screen)}); }
void Input::pointerMove(Vec2 screen) { feed(state(), {PointerEvent::Kind::Move, throughListener(Feed::Move, screen)}); }
void Input::pointerUp(Vec2 screen) { feed(state(), {PointerEvent::Kind::Up, throughListener(Feed::Up, screen)}); }

// Back presses never queue, so two in one frame count as one. The listener's returned point is
// ignored.
void Input::pressBack() {
    throughListener(Feed::Back, {});
    state().back = true;
}

void Input::reset() { state() = InputState{}; }

}  // namespace douse
