#include "game/play/FailToTry.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/play/GameController.h"

namespace douse {

void FailToTry::onEnable() { Routines::start(this, countdown()); }

void FailToTry::show(const char* text) {
    if (auto* t = txt.get()) t->text = text;
}

Routine FailToTry::countdown() {
    for (const char* step : {"3", "2", "1"}) {
        show(step);
        co_await seconds(1.0f);
    }
    if (auto* controller = GameObject::findObjectOfType<GameController>()) controller->onReset();
}

}  // namespace douse
