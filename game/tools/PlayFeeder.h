#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "game/tools/LevelInput.h"
#include "game/tools/LevelPlay.h"

namespace douse {

class GameObject;

// Plays a LevelPlay as pointer input, one gesture at a time: a gesture starts in its frame, or
// as soon as the one before it has ended. A tap presses over its piece and releases in the
// next frame; a made-up drag presses on its piece and moves the pointer along the piece's track
// to its point; a script's events are sent as they stand.
class PlayFeeder : public LevelInput {
public:
    // Strict: a gesture whose piece is missing or gone, or a tap that removes nothing, is a
    // problem (a solution must do what it says). Otherwise such a gesture is skipped, as a
    // player tapping at random would find a piece gone and carry on.
    PlayFeeder(LevelPlay play, bool strict);

    void beforeFrame(int frame, float levelTime) override;
    void afterFrame() override;
    int taps() const override { return taps_; }
    const std::string& problem() const override { return problem_; }

private:
    void start(int frame);
    void carryOn(int frame);
    void startTap(GameObject* obj);
    void startDrag(GameObject* obj, float along);
    GameObject* pieceOf(const Gesture& g, std::string& why) const;
    void fail(const std::string& why);
    void finish();

    LevelPlay play_;
    bool strict_;
    bool listed_ = false;
    std::vector<Ref<GameObject>> tappable_, movable_;  // taken at the load, as the hint player takes them
    size_t next_ = 0;
    bool active_ = false;    // the gesture next_ is under way
    int startedAt_ = 0;      // its first frame
    size_t sentEvents_ = 0;  // script events sent so far
    std::vector<Vec2> path_;  // made-up drag: the pointer's points, one a frame
    Ref<GameObject> tapped_;
    bool ending_ = false;  // the gesture's last event has gone out; it ends after this frame
    int taps_ = 0;
    std::string problem_;
};

}  // namespace douse
