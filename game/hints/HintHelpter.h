#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/hints/HintBean.h"

namespace douse {

class GameObject;
class GenBalloon;

// The level's hint player. A hint reloads the level; the new level's player then freezes the
// game at each recorded moment, points the hand at the object to tap, and accepts only that
// tap. A step on a generated balloon points at its generator until the balloon exists.
// In edit mode it also records: every tap on a tappable object is logged as one step. The
// recorder looks under the pointer in update, so it must come before ClickDismiss (which hides
// the tapped object) in the level's object, as in the Play/Level template.
class HintHelpter : public Component {
public:
    static constexpr int32_t UNDEFINEOBJ = -1;

    static bool openEdit;             // the recorder; stays on until the game ends once switched on
    // The recorder writes its steps to the log (read back by --hint-from-log); the level checks
    // that take the steps from hintList turn it off, so their output holds no recorder lines.
    static bool logRecording;
    static bool reloadFromHintClick;  // the next level scene plays its recording

    Ref<GameObject> hintHand;
    Ref<GameObject> hintMask;
    std::vector<Ref<GameObject>> clickableObjs;   // tappable objects in recording order
    std::vector<Ref<GenBalloon>> genBalloonObjs;  // generators in recording order; emptied once fired
    std::vector<Ref<GameObject>> genedBalloonObjs;  // one slot per generator: the balloon it made
    std::optional<HintBeanList> hintList;         // the steps recorded in this scene (edit mode)
    std::vector<Ref<GameObject>> hintObj;         // during playback: the object of each step
    bool isInHint = false;
    int32_t hintIndex = 0;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Reloads the current level to play its recording.
    void onHint();
    // Whether the tapped object is the one the shown step waits for; true lets the game run on.
    bool check(GameObject* clickedObj);
    // Schedules the steps of a recording (showHint does this with the level's own resource);
    // `source` names it in messages.
    void play(const HintBeanList& recording, const std::string& source = "the recording");
    // A listed generator has made its balloon: steps waiting on the generator now expect it.
    void onGenBalloon(GameObject* genBalloon, GameObject* balloon);

    // The recorder's lookups: the position in clickableObjs / genedBalloonObjs, or -1 with an
    // error line when the object is not there.
    int32_t findObjIndex(GameObject* clickObj);
    int32_t findBalloonIndex(GameObject* clickObj);
    // The first "clickable" collider's object under the pointer, or null.
    static GameObject* getClickObject();

    // Scaled seconds since this level scene was loaded.
    float levelTime() const;

private:
    void showHint();
    void showStep(size_t step);
    // A step whose object is missing when its time comes is passed over, the game running on.
    void skipStep(size_t step, const char* why);
    // Moves hintIndex past steps already passed over, so check expects the next live one.
    void passSkippedSteps();
    void record(GameObject& obj);

    double loadTime_ = 0;
    struct StepMark {
        bool named = false;    // the recording named an object that existed at the start
        bool skipped = false;  // passed over for want of its object
    };
    std::string recordingName_;  // names the recording in messages
    std::vector<StepMark> steps_;
};

}  // namespace douse
