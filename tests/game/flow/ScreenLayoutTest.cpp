// The selection screens on phones and tablets of every shape: their lists scroll clear of the
// ad banner, and what sits at the top stays out of a tall phone's status bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiScreen.h"
#include "game/app/GameRegistration.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

// Output pixels (y down) of a rect's top and bottom edges.
struct Edges {
    float top, bottom;
};

Edges edgesOf(GameObject& object) {
    auto corners = object.getComponent<RectTransform>()->worldCorners();
    float top = Screen::screenToOutput(corners[1]).y, bottom = Screen::screenToOutput(corners[0]).y;
    return {top, bottom};
}

class ScreenLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Input::reset();
        registerGameComponents();
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
        Time::setTimeScale(1.0f);
        // Every level passed: the lists scroll to their last entry, the coming-soon one.
        for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
            const int levels = LevelManager::getSection(s).levelCount();
            for (int l = 0; l < levels; ++l) PrefManager::setStar(s, l, 3);
            PrefManager::setUnlockLevel(s, levels);
        }
        LevelManager::reset();
    }
    void TearDown() override {
        engine.reset();
        LevelManager::reset();
        LocalizationManager::resetInstance();
        UiScreen::set(1080, 1920);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine->frame(1.0 / 60.0);
        }
    }

    test::TempDir data{"screen-layout"};
    std::unique_ptr<Engine> engine;
};

TEST_P(ScreenLayoutTest, ListsScrollClearOfTheBannerAndTheHeaderStaysInTheSafeArea) {
    const std::string scene = GetParam();
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2400}, {1125, 2436}, {1200, 1600}, {720, 1280}}) {
        SCOPED_TRACE(scene + " " + std::to_string(w) + "x" + std::to_string(h));
        UiScreen::set(w, h);
        LevelManager::sectionIndex = 0;
        ASSERT_TRUE(engine->scenes().loadSceneNow(scene));
        frames(3);
        auto* scroll = GameObject::find("Canvas/scrollView")->getComponent<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        UiSystem::updateLayout();  // the entries' sizes, as drawing the frame would lay them out
        scroll->setVerticalNormalizedPosition(0);  // the far end of the list
        frames(2);
        UiSystem::updateLayout();

        const AdNetwork::Rect banner = AdNetwork::bannerRect(Screen::safeArea(), Screen::gameRect());
        RectTransform* content = scroll->content.get();
        ASSERT_NE(content, nullptr);
        const auto& entries = content->transform().children();
        ASSERT_FALSE(entries.empty());
        const Edges last = edgesOf(*entries.back());
        const Edges list = edgesOf(*scroll->gameObject());
        EXPECT_LE(list.bottom, banner.y + 0.5f) << "the list's window ends where the banner begins";
        EXPECT_LE(last.bottom, banner.y + 0.5f) << "the last entry scrolls clear of the banner";
        EXPECT_GT(last.top, list.top) << "and is in the window";

        // The header's buttons and texts stay below a tall phone's status bar.
        for (const char* path : {"Canvas/back", "Canvas/title", "Canvas/stars"}) {
            GameObject* item = GameObject::find(path);
            ASSERT_NE(item, nullptr) << path;
            EXPECT_GE(edgesOf(*item).top, float(Screen::safeArea().y) - 0.5f) << path;
        }
        // A taller screen gives the list more room, never less.
        EXPECT_GE(list.bottom - list.top, (banner.y - Screen::safeArea().y) * 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::Values("Section", "Level"));

// Home's corner buttons and a level's buttons keep clear of a tall phone's status bar and
// anchor to the screen's top, however tall it is.
TEST_F(ScreenLayoutTest, CornerButtonsSitBelowTheStatusBarAtTheTopOfTheScreen) {
    struct Screen_ {
        const char* scene;
        std::vector<const char*> buttons;
    };
    const Screen_ screens[] = {{"Home", {"Canvas/coin"}},
                               {"Section_1_1", {"GameController/hud/pause", "GameController/hud/restart"}}};
    for (const Screen_& screen : screens) {
        for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2400}, {1125, 2436}, {1200, 1600}}) {
            SCOPED_TRACE(std::string(screen.scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            UiScreen::set(w, h);
            LevelManager::sectionIndex = LevelManager::levelIndex = 0;
            ASSERT_TRUE(engine->scenes().loadSceneNow(screen.scene));
            frames(2);
            UiSystem::updateLayout();
            const float safeTop = float(Screen::safeArea().y);
            const float k = float(Screen::gameRect().w) / 1080.0f;  // output pixels per canvas unit
            for (const char* path : screen.buttons) {
                GameObject* button = GameObject::find(path);
                ASSERT_NE(button, nullptr) << path;
                const float top = edgesOf(*button).top;
                EXPECT_GE(top, safeTop - 0.5f) << path;
                EXPECT_LE(top, safeTop + 200 * k) << path << " near the top of the screen";
            }
        }
    }
}

}  // namespace
}  // namespace douse::test
