#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/UiScreen.h"
#include "game/app/GameRegistration.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "tests/support/TestSupport.h"

namespace douse::test {

// The real engine over the built content, in the dialog demo scene. Its controller knows the
// Loading, levelUnlockTip and hintDes templates; the tests add the generic base dialog for shop
// and win, so every mode can be tried with the game's own templates and animations.
class DialogTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        UiScreen::set(1080, 1920);
        Input::reset();
        registerGameComponents();
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
        ASSERT_TRUE(engine->scenes().loadSceneNow("DialogDemo"));
        Time::setTimeScale(1.0f);
        controller = DialogController::instance.get();
        ASSERT_NE(controller, nullptr);
        controller->baseDialogs[int(DialogType::shop)] = "Dialogs/DialogBase";
        controller->baseDialogs[int(DialogType::win)] = "Dialogs/DialogBase";
    }
    void TearDown() override {
        engine.reset();
        Input::reset();
        Time::setTimeScale(1.0f);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine->frame(kFrame);
        }
    }
    // Frames covering at least this many seconds of real time.
    void realSeconds(double seconds) { frames(int(seconds / kFrame + 0.5)); }

    Dialog* open(DialogType type, DialogShow option) {
        Dialog* dialog = controller->GetDialog(type, "test");
        controller->ShowDialog(dialog, option);
        return dialog;
    }

    TempDir data{"dialogs"};
    std::unique_ptr<Engine> engine;
    DialogController* controller = nullptr;
};

}  // namespace douse::test
