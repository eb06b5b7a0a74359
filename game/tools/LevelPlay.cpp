/*
 * Builds plays from a recording or a script as gestures stamped with frames, and makes altered
 * copies of them. The editing methods copy the whole play and leave the original alone, so many
 * variations can start from one base. Edits that may disturb the order by start frame sort again;
 * the others keep it by the way they change frames.
 */
#include "game/tools/LevelPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintIndex.h"

namespace douse {
namespace {

constexpr float kFramesPerSecond = 60.0f;

int pieceIndex(const std::vector<GameObject*>& pieces, const GameObject* obj) {
    auto it = std::find(pieces.begin(), pieces.end(), obj);
    return it == pieces.end() ? -1 : static_cast<int>(it - pieces.begin());
}

void sortByStart(std::vector<Gesture>& gestures) {
    std::stable_sort(gestures.begin(), gestures.end(), [](const Gesture& a, const Gesture& b) { return a.frame < b.frame; });
}

}  // namespace

int Gesture::length() const {
    switch (kind) {
        case Kind::Tap:
        case Kind::TapBalloon:
        case Kind::TapObject: return 1;  // press, then the release a frame later
        case Kind::Drag: return kDragFrames + 1;
        // Event frames count from the press, so the last one is the length: pressed at frame 30
        // and released at 42 gives 12.
        case Kind::Events: return events.empty() ? 0 : static_cast<int>(events.back().frame);
        case Kind::Key: return 0;
    }
    return 0;
}

std::string Gesture::describe() const {
    switch (kind) {
        case Kind::Tap: return "tap " + std::to_string(piece);
        case Kind::TapBalloon: return "the balloon of generator " + std::to_string(piece);
        case Kind::TapObject: return "tap " + path;
        case Kind::Drag: return "drag " + std::to_string(piece);
        case Kind::Events: return "drag";
        case Kind::Key: return "back key";
    }
    return "";
}

// A step at 0.5 s gives ceil(29.99), frame 30; one at 0.51 s gives ceil(30.59), frame 31.
LevelPlay LevelPlay::fromRecording(const std::vector<HintBean>& steps) {
    LevelPlay play;
    for (const HintBean& step : steps) {
        Gesture g;
        // An undefined object index marks a step on a balloon, whose generator is then taken from
        // indexBalloonGen.
        g.kind = step.index != HintHelpter::UNDEFINEOBJ ? Gesture::Kind::Tap : Gesture::Kind::TapBalloon;
        g.piece = step.index != HintHelpter::UNDEFINEOBJ ? step.index : step.indexBalloonGen;
        // The level clock reads frame / 60 at the start of a frame; a hundredth of a frame
        // absorbs the rounding of the recorded time.
        g.frame = std::max(0, static_cast<int>(std::ceil(step.time * kFramesPerSecond - 0.01f)));
        play.gestures.push_back(g);
    }
    sortByStart(play.gestures);
    return play;
}

LevelPlay LevelPlay::fromScript(const DriverScript& script) {
    using K = ScriptAction::Kind;
    std::vector<GameObject*> tappable = sceneClickableObjects();
    LevelPlay play;
    // An index and not a pointer, since push_back may move the gestures in memory.
    int drag = -1;  // the gesture whose press is not yet released
    for (const ScriptAction& a : script.actions) {
        // Other actions between a press and its release become gestures of their own and leave the
        // drag open.
        if (drag >= 0 && (a.kind == K::Move || a.kind == K::Release)) {
            Gesture& held = play.gestures[static_cast<size_t>(drag)];
            ScriptAction rel = a;
            rel.frame = a.frame - held.frame;
            held.events.push_back(rel);
            if (a.kind == K::Release) drag = -1;
            continue;
        }
        Gesture g;
        g.frame = static_cast<int>(a.frame);
        switch (a.kind) {
            case K::TapObject: {
                int index = pieceIndex(tappable, GameObject::find(a.text));
                // An object outside the tappable list has index -1 and is known by its path alone.
                g.kind = index >= 0 ? Gesture::Kind::Tap : Gesture::Kind::TapObject;
                g.piece = index;
                g.path = a.text;
                break;
            }
            // A move or release gets here only when no press is open, and becomes a gesture of one
            // event.
            case K::Press:
            case K::Move:
            case K::Release: {
                g.kind = Gesture::Kind::Events;
                ScriptAction rel = a;
                rel.frame = 0;
                g.events.push_back(rel);
                break;
            }
            case K::Key: g.kind = Gesture::Kind::Key; break;
            // This continue goes on to the next action of the loop, so g is dropped before it is
            // stored.
            case K::Background:
            case K::Clock:
            case K::Screen: continue;  // no place in a level run
        }
        play.gestures.push_back(g);
        if (a.kind == K::Press) drag = static_cast<int>(play.gestures.size()) - 1;
    }
    return play;
}

// No sort is needed, as clamping keeps the order: frames 3 and 10 shifted by -5 become 0 and 5.
LevelPlay LevelPlay::shifted(int frames) const {
    LevelPlay p = *this;
    for (auto& g : p.gestures) g.frame = std::max(0, g.frame + frames);
    return p;
}

LevelPlay LevelPlay::shiftedOne(size_t index, int frames) const {
    LevelPlay p = *this;
    if (index < p.gestures.size()) p.gestures[index].frame = std::max(0, p.gestures[index].frame + frames);
    sortByStart(p.gestures);
    return p;
}

// Keeps the order without a sort as long as frames is not negative. When index is the last gesture
// or beyond, the copy is unchanged.
LevelPlay LevelPlay::delayedAfter(size_t index, int frames) const {
    LevelPlay p = *this;
    for (size_t i = index + 1; i < p.gestures.size(); ++i) p.gestures[i].frame += frames;
    return p;
}

LevelPlay LevelPlay::without(size_t index) const {
    LevelPlay p = *this;
    if (index < p.gestures.size()) p.gestures.erase(p.gestures.begin() + static_cast<long>(index));
    return p;
}

LevelPlay LevelPlay::swapped(size_t a, size_t b) const {
    LevelPlay p = *this;
    if (a >= p.gestures.size() || b >= p.gestures.size()) return p;
    std::swap(p.gestures[a], p.gestures[b]);
    // The first swap moved the gestures together with their frames; this one gives each slot its
    // old frame back. Piece 2 at frame 10 and piece 5 at 40 become piece 5 at 10 and piece 2 at
    // 40, still in order.
    std::swap(p.gestures[a].frame, p.gestures[b].frame);
    return p;
}

LevelPlay LevelPlay::with(const Gesture& extra) const {
    LevelPlay p = *this;
    p.gestures.push_back(extra);
    sortByStart(p.gestures);
    return p;
}

int LevelPlay::tapCount() const {
    return static_cast<int>(std::count_if(gestures.begin(), gestures.end(), [](const Gesture& g) { return g.isTap(); }));
}

int LevelPlay::dragCount() const {
    return static_cast<int>(std::count_if(gestures.begin(), gestures.end(), [](const Gesture& g) {
        return g.kind == Gesture::Kind::Drag || g.kind == Gesture::Kind::Events;
    }));
}

size_t LevelPlay::firstTap() const {
    for (size_t i = 0; i < gestures.size(); ++i)
        if (gestures[i].isTap()) return i;
    return gestures.size();
}

// Looks at each gesture, because an earlier drag can outlast a later tap: a drag at frame 60 ends
// at 73, a tap at 65 ends at 66, and the result is 73 / 60, about 1.22 s.
float LevelPlay::lastInputSeconds() const {
    int last = 0;
    for (const Gesture& g : gestures) last = std::max(last, g.frame + g.length());
    return static_cast<float>(last) / kFramesPerSecond;
}

}  // namespace douse
