#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/Analytics.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/flow/SectionController.h"
#include "tests/support/TestSupport.h"

namespace douse::test {

// A catalogue of three sections (4, 3 and 2 levels; thresholds 0, 8 and 18 stars), a fresh
// save, and a frame loop whose scene loads are only recorded. A loader without a cover
// animation loads at once, so every request shows up after one frame.
class FlowTest : public ::testing::Test {
protected:
    static constexpr const char* kConfig =
        "{\"unlockStarCount\": 0, \"name\": \"Section_1\", \"sceneName\": [1, 2, 3, 4]}\r\n"
        "\r\n"
        "{\"unlockStarCount\": 8, \"name\": \"Section 2\", \"sceneName\": [3, 1, 2]}\n"
        "{\"unlockStarCount\": 18, \"name\": \"Section_3\", \"sceneName\": [5, 6], \"totalStars\": 99}\n";

    FlowTest() {
        std::filesystem::create_directories(dir.path() / "LevelConfig");
        writeConfig(kConfig);
        Resources::setRoot(dir.path());
        AppInfo::setDataDirectory(dir.path());
        Analytics::clearRecent();
        LevelManager::reset();
        SectionController::showStarUnlockTip = false;
        runtime.scenes().setSceneSource([this](const std::string& name) {
            loaded.push_back(name);
            return std::make_unique<Scene>(name);
        });
        GameObject* keeper = GameObject::createIn(runtime.scenes().persistentScene(), "DontDestroy");
        keeper->addComponent<SceneAnimCoverManager>();
    }
    ~FlowTest() override {
        LevelManager::reset();
        SectionController::showStarUnlockTip = false;
        Analytics::clearRecent();
        AppInfo::reset();
    }

    void writeConfig(const std::string& text) { std::ofstream(dir.path() / "LevelConfig/sectionConfig.txt", std::ios::binary) << text; }
    void frame() { runtime.frame(1.0 / 60.0); }
    // Runs one frame and returns the scene loaded in it, or "".
    std::string loadedAfterFrame() {
        size_t before = loaded.size();
        frame();
        return loaded.size() > before ? loaded.back() : std::string();
    }
    // Unlock values per section and stars per level, as a player would have them.
    void progress(std::vector<int> unlock) {
        for (size_t s = 0; s < unlock.size(); ++s) PrefManager::setUnlockLevel(static_cast<int>(s), unlock[s]);
    }

    TempDir dir{"flow"};
    PreferenceStore prefs{dir.path()};
    Runtime runtime;
    std::vector<std::string> loaded;
};

}  // namespace douse::test
