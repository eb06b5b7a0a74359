#pragma once
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "game/flow/BaseController.h"

namespace douse {

class GameObject;
class Image;
class Man;
class Text;
class TimeLimit;
enum class DialogType : int32_t;
enum class DialogShow : int32_t;

// The controller of one attempt at a level: turns the burnt fuse into stars, meter, time text
// and spark; opens the start-of-level dialog; carries out win, fail, skip, restart, pause and
// hint.
class GameController : public BaseController {
public:
    static constexpr float kResultDelay = 2.0f;  // seconds from the outcome to its dialog
    static constexpr float kSkipDelay = 0.3f;
    static constexpr const char* kResetCountKey = "onResetCount";

    static int starCount;

    Ref<Text> timeLeft;
    Ref<Image> progress;
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> spark;
    Ref<GameObject> sparkEnd;
    Ref<GameObject> failTry;

    void awake() override;
    void start() override;
    // The back key with no dialog open pauses the level, as the menu button does.
    void update() override;

    void updateTime(float timeUsed);
    void onLevelComplete();
    void onFail();
    void onSkip();
    void onHint();
    void onReset();
    void onMenu();
    void onFailDetected();

    bool showPromoteMan();
    // False in the very first level, which teaches with its own hand and gives no hint.
    static bool canHint();
    float timeUsed() const { return _timeUsed; }
    float timeLimitTotal() const { return timeLimitTotal_; }
    Man* man() const { return man_.get(); }

private:
    void setTimeUsed(float t);
    void showStartDialog();
    void stopDetectorAndRetry();
    // The fuse is out once the level is won: the spark stops flickering and rests where it is.
    void settleSpark();
    void storeWin();
    // False when the scene could not make the dialog.
    bool openDialog(DialogType type, DialogShow option, const char* from = "");

    Ref<Man> man_;
    Ref<TimeLimit> timeLimit_;
    float timeLimitTotal_ = 0;
    Vec2 sparkInitPos;
    float _timeUsed = 0;
};

}  // namespace douse
