#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/Time.h"
#include "game/app/GameRegistration.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintHelpter.h"
#include "game/tools/LevelCheck.h"
#include "game/ui/DialogDailyReward.h"
#include "tests/support/TestSupport.h"

namespace douse::test {

// The real game content in an engine without a window, with a fresh save, stepped by hand at
// 1/60 s a frame. Taps go through the engine's input like the player's.
class PlayTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    PlayTest() {
        registerGameComponents();
        AppInfo::setDataDirectory(data.path());
        LevelManager::reset();
        HintHelpter::reloadFromHintClick = false;
        Analytics::clearRecent();
        Input::reset();
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
        // A finished daily ladder: no daily reward opens over the level (its own tests reopen it).
        PrefManager::setDailyRewardClaimCount(DialogDailyReward::kStepCount);
    }
    ~PlayTest() override {
        engine.reset();
        Input::reset();
        LevelManager::reset();
        HintHelpter::reloadFromHintClick = false;
        Analytics::clearRecent();
        AppInfo::reset();
        Time::reset();
    }

    // Makes a level of the catalogue the current one, as the section and level screens would.
    void placeLevel(const std::string& scene) {
        int section = 0, level = 0;
        ASSERT_TRUE(findInCatalogue(scene, section, level)) << scene;
        LevelManager::sectionIndex = section;
        LevelManager::levelIndex = level;
    }

    // Loads a level of the first section as the level screen would (level index from 0).
    void loadLevel(int levelIndex) {
        LevelManager::sectionIndex = 0;
        LevelManager::levelIndex = levelIndex;
        Time::setTimeScale(1);  // the result dialogs give it back before a scene change
        ASSERT_TRUE(engine->scenes().loadSceneNow(LevelManager::levelSceneName(LevelManager::getSection(0), levelIndex)));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void frame() {
        Input::beginFrame();
        if (release_) {
            Input::pointerUp(*release_);
            release_.reset();
        }
        engine->frame(kFrame);
    }
    // Seconds of frames, in whole frames.
    void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static Vec2 screenOf(Vec2 world) { return Camera::main()->worldToScreenPoint(world); }
    // A press at the world point in the next frame, released in the one after.
    void tapWorld(Vec2 world) {
        Input::beginFrame();
        Input::pointerDown(screenOf(world));
        release_ = screenOf(world);
        engine->frame(kFrame);
    }
    void tap(const std::string& path) {
        GameObject* obj = GameObject::find(path);
        ASSERT_NE(obj, nullptr) << path;
        tapWorld(obj->transform().position());
    }

    static GameObject* find(const std::string& path) { return GameObject::find(path); }
    template <class T>
    static T* findObject() {
        return GameObject::findObjectOfType<T>();
    }

    // The level status values logged so far, in order.
    static std::vector<std::string> statuses() {
        std::vector<std::string> out;
        for (auto& e : Analytics::recentEvents()) {
            auto it = e.params.find("status");
            if (it != e.params.end()) out.push_back(e.name + ":" + it->second);
        }
        return out;
    }

    TempDir data{"play"};
    std::unique_ptr<Engine> engine;

private:
    std::optional<Vec2> release_;
};

}  // namespace douse::test
