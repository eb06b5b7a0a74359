/*
 * Turns the gestures of a LevelPlay into pointer and back-key input: beforeFrame sends what the
 * coming frame should see, and afterFrame judges the result once that frame has run. start opens
 * the gesture at next_, carryOn continues it in later frames and finish moves on, so at most one
 * is under way. ending_ joins the two halves: it is set when the last input has gone out and tells
 * afterFrame to close the gesture.
 */
#include "game/tools/PlayFeeder.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintIndex.h"
#include "game/play/MoveTrail.h"

namespace douse {
namespace {

// Null for an index outside the list and for a piece destroyed since it was listed; pieceOf
// reports both the same way.
GameObject* listed(const std::vector<Ref<GameObject>>& pieces, int index) {
    return index >= 0 && index < static_cast<int>(pieces.size()) ? pieces[index].get() : nullptr;
}

// Script points are in reference coordinates and are converted only here. Taps and made-up drags
// compute screen points themselves and do not pass through this function.
void send(const ScriptAction& a) {
    using K = ScriptAction::Kind;
    switch (a.kind) {
        case K::Press: Input::pointerDown(Screen::referenceToScreen(a.point)); break;
        case K::Move: Input::pointerMove(Screen::referenceToScreen(a.point)); break;
        case K::Release: Input::pointerUp(Screen::referenceToScreen(a.point)); break;
        default: break;
    }
}

}  // namespace

PlayFeeder::PlayFeeder(LevelPlay play, bool strict) : play_(std::move(play)), strict_(strict) {}

void PlayFeeder::beforeFrame(int frame, float) {
    // Listed once, before the first gesture, so that an index keeps meaning the same piece: after
    // piece 0 has been removed, piece 1 is still piece 1.
    if (!listed_) {
        for (GameObject* obj : sceneClickableObjects()) tappable_.emplace_back(obj);
        for (GameObject* obj : sceneMovableObjects()) movable_.emplace_back(obj);
        listed_ = true;
    }
    // A gesture that falls due while another is running starts late. With taps due in frames 10
    // and 11, the first presses in 10 and releases in 11, so the second presses in 12.
    if (active_) carryOn(frame);
    else if (next_ < play_.gestures.size() && play_.gestures[next_].frame <= frame) start(frame);
}

void PlayFeeder::afterFrame() {
    if (!active_ || !ending_) return;
    // The game reacts to the release during the frame, so a tap's effect can be judged only now. A
    // piece still active leaves the tap uncounted, and is a problem only in strict mode.
    if (play_.gestures[next_].isTap()) {
        GameObject* obj = tapped_.get();  // gone altogether counts as removed
        if (obj && obj->activeSelf()) {
            if (strict_) fail("the tap did not remove " + obj->path());
        } else {
            ++taps_;
        }
    }
    finish();
}

void PlayFeeder::start(int frame) {
    const Gesture& g = play_.gestures[next_];
    active_ = true;
    ending_ = false;
    startedAt_ = frame;
    sentEvents_ = 0;
    path_.clear();
    tapped_ = Ref<GameObject>();
    std::string why;
    switch (g.kind) {
        case Gesture::Kind::Tap:
        case Gesture::Kind::TapBalloon:
        case Gesture::Kind::TapObject:
        case Gesture::Kind::Drag:
            if (GameObject* obj = pieceOf(g, why)) {
                if (g.kind == Gesture::Kind::Drag) startDrag(obj, g.along);
                else startTap(obj);
            } else {
                // fail puts next_ in its message, so it must come before finish advances it. The
                // next gesture starts in the next frame at the earliest.
                fail(why);
                finish();
            }
            break;
        // Sent on at once, so that events marked frame 0 go out in the gesture's own first frame.
        case Gesture::Kind::Events: carryOn(frame); break;
        case Gesture::Kind::Key:
            Input::pressBack();
            ending_ = true;
            break;
    }
}

void PlayFeeder::carryOn(int frame) {
    const Gesture& g = play_.gestures[next_];
    // Frames are counted from the gesture's start: if it began in frame 40, an event marked 3 goes
    // out in frame 43.
    size_t at = static_cast<size_t>(frame - startedAt_);
    if (g.kind == Gesture::Kind::Events) {
        while (sentEvents_ < g.events.size() && g.events[sentEvents_].frame <= static_cast<int64_t>(at)) send(g.events[sentEvents_++]);
        // Also true for an empty event list, which therefore ends in its first frame.
        ending_ = sentEvents_ == g.events.size();
        return;
    }
    // A tap's or a made-up drag's points, one a frame: down on the first, up on the last.
    if (at >= path_.size()) return;
    // Point 0 was already pressed by startTap or startDrag, which is why nothing is sent for it
    // here.
    if (at + 1 == path_.size()) {
        Input::pointerUp(path_[at]);
        ending_ = true;
    } else if (at > 0) {
        Input::pointerMove(path_[at]);
    }
}

// The place is measured once, so the release lands where the press did even if the piece moves in
// between.
void PlayFeeder::startTap(GameObject* obj) {
    Vec2 point = Camera::main()->worldToScreenPoint(obj->transform().position());
    path_ = {point, point};
    tapped_ = obj->ref();
    Input::pointerDown(point);
}

// `along` runs from the trail's start (0) to its end (1), but the pointer sets out from where the
// piece is now. With a trail from x = 0 to 10 and `along` 0.25, a piece at 4 is dragged to 2.5. A
// missing trail end is replaced by the piece's own position.
void PlayFeeder::startDrag(GameObject* obj, float along) {
    Camera* camera = Camera::main();
    Vec2 from = obj->transform().position(), a = from, b = from;
    if (auto* trail = obj->getComponent<MoveTrail>()) {
        if (trail->start) a = trail->start->transform().position();
        if (trail->end) b = trail->end->transform().position();
    }
    Vec2 to = a + (b - a) * along;
    for (int i = 0; i <= Gesture::kDragFrames; ++i)
        path_.push_back(camera->worldToScreenPoint(from + (to - from) * (static_cast<float>(i) / Gesture::kDragFrames)));
    // carryOn sends the last point as a release, so the target is listed twice: the pointer first
    // moves there, then lets go.
    path_.push_back(path_.back());
    Input::pointerDown(path_[0]);
}

// Either returns a piece that can be pressed or sets `why` and returns null. The camera is checked
// here so that startTap and startDrag can use it directly. Balloons are looked up in the hint
// object's current list, not in one taken at the start.
GameObject* PlayFeeder::pieceOf(const Gesture& g, std::string& why) const {
    GameObject* obj = nullptr;
    switch (g.kind) {
        case Gesture::Kind::Tap: obj = listed(tappable_, g.piece); break;
        case Gesture::Kind::Drag: obj = listed(movable_, g.piece); break;
        case Gesture::Kind::TapObject: obj = GameObject::find(g.path); break;
        case Gesture::Kind::TapBalloon:
            if (auto* hint = GameObject::findObjectOfType<HintHelpter>();
                hint && g.piece >= 0 && g.piece < static_cast<int>(hint->genedBalloonObjs.size()))
                obj = hint->genedBalloonObjs[g.piece].get();
            break;
        default: break;
    }
    if (!obj) why = g.describe() + ": no such object (or it is gone)";
    else if (!obj->activeInHierarchy()) why = g.describe() + ": " + obj->path() + " is not active";
    else if (!Camera::main()) why = "no camera";
    else return obj;
    return nullptr;
}

// Keeps the first problem only, since later ones may merely follow from it.
void PlayFeeder::fail(const std::string& why) {
    if (strict_ && problem_.empty()) problem_ = "gesture " + std::to_string(next_) + " (" + why + ")";
}

void PlayFeeder::finish() {
    active_ = false;
    ending_ = false;
    ++next_;
}

}  // namespace douse
