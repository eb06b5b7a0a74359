#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

class Text;

// The retry countdown: "3", "2", "1" a second apart (scaled time), then the level restarts.
class FailToTry : public Component {
public:
    Ref<Text> txt;
    void onEnable() override;

private:
    Routine countdown();
    void show(const char* text);
};

}  // namespace douse
