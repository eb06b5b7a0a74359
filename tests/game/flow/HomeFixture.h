#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/app/GameRegistration.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/hints/HintHelpter.h"
#include "game/skins/ManStyleManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogController.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UiTap.h"

namespace douse::test {

// The real engine over the built content in the home scene, drawn through the recording backend
// (so sprites are loaded), on a fresh save, with the epoch clock held at a start whose promotion
// began an hour earlier. Frames are 1/60 s.
class HomeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kStart = 1700000000;
    static constexpr double kShowSeconds = 0.5;

    void SetUp() override {
        UiScreen::set(1080, 1920);
        Input::reset();
        registerGameComponents();
        AppInfo::setDataDirectory(data.path());
        HintHelpter::openEdit = false;
        ManStyleManager::resetInstance();
        LocalizationManager::resetInstance();
        EpochClock::setNow(kStart - 3600);
        Screen::setOutputSize(1080, 1920);
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, &backend});
        PrefManager::setManPromoteBeginTime();
        EpochClock::setNow(kStart);
        PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays());  // no daily reward over the tests' dialogs
        ASSERT_TRUE(engine->scenes().loadSceneNow("Home"));
        Time::setTimeScale(1.0f);
        frames(1);
    }
    void TearDown() override {
        engine.reset();
        Input::reset();
        Time::setTimeScale(1.0f);
        HintHelpter::openEdit = false;
        ManStyleManager::resetInstance();
        LocalizationManager::resetInstance();
        EpochClock::useSystemClock();
        AppInfo::reset();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine->frame(kFrame);
        }
    }
    // Frames covering this many seconds (real and, with no dialog open, scaled).
    void run(double seconds) { frames(int(seconds / kFrame + 0.5)); }

    static DialogController& dialogs() { return *DialogController::instance; }
    static Dialog* current() { return DialogController::instance->current.get(); }
    // Opens the dialog and waits for its show animation, after which it takes taps.
    template <class D>
    D* open(DialogType type, const std::string& from = "test") {
        dialogs().ShowDialog(type, DialogShow::OVER_CURRENT, from);
        D* dialog = dynamic_cast<D*>(current());
        run(kShowSeconds);
        return dialog;
    }
    // A finger's tap on the centre of a UI element.
    void tap(GameObject* element) {
        ASSERT_NE(element, nullptr);
        auto* rect = element->getComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << element->path();
        tapScreen(*engine, rect->screenCenter(), kFrame);
    }
    void tap(const std::string& path) { tap(GameObject::find(path)); }

    RecordingBackend backend;
    TempDir data{"home"};
    std::unique_ptr<Engine> engine;
};

}  // namespace douse::test
