#pragma once
#include <functional>
#include <vector>

#include "engine/math/Vec2.h"

namespace douse {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom left (as the camera conversions expect)
    TouchPhase phase = TouchPhase::Began;
};

// Pointer and key state for the current frame. The window (SDL events) or the headless
// driver (script) feeds it before each frame; game code reads it. Positions are in screen
// pixels of the window's drawable area with the origin at the bottom left.
//
// A frame shows at most one pointer edge. A quick click whose press and release arrive in the
// same frame is seen as a press (a touch that began) in that frame and as the release in the
// next, so code that looks for a touch that began, or for a release after a press, sees it
// whatever the frame rate. An edge that arrives after the frame's own edge, and whatever
// follows it, waits for the next frame in order.
class Input {
public:
    // Primary pointer: mouse button 0 or the first finger.
    static bool getMouseButtonDown(int button = 0);  // went down this frame
    static bool getMouseButton(int button = 0);      // held
    static bool getMouseButtonUp(int button = 0);    // released this frame
    static Vec2 mousePosition();
    static int touchCount();
    static Touch getTouch(int index);
    static bool backKeyDown();  // Escape / Android back went down this frame

    // While blocked (a full-screen ad is up) the game sees no pointer edges, no held button,
    // no touch and no back key; the overlay that blocked it reads the raw state instead.
    static void setBlocked(bool blocked);
    static bool isBlocked();
    static bool rawPointerDown();
    static bool rawPointerUp();
    static bool rawBackKeyDown();

    // Feeding (window and driver). Events of one frame are applied in order.
    // The listener sees every pointer edge, move and back key fed, in order, in screen pixels,
    // and returns the point to use (a windowed run records its input with it, and keeps each
    // point to what its recording can hold, so a replay feeds the very same values); null
    // removes it.
    enum class Feed { Down, Move, Up, Back };
    static void setFeedListener(std::function<Vec2(Feed, Vec2 screen)> listener);
    static void beginFrame();  // clears the per-frame edges, ages touch phases, applies what waited
    static void pointerDown(Vec2 screen);
    static void pointerMove(Vec2 screen);
    static void pointerUp(Vec2 screen);
    static void pressBack();
    static void reset();
};

}  // namespace douse
