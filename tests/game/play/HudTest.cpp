#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

struct ScreenRect {
    float left, bottom, right, top;  // output pixels: the least and the greatest x and y
    bool overlaps(const ScreenRect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

ScreenRect rectOf(const std::string& path) {
    GameObject* obj = GameObject::find(path);
    EXPECT_NE(obj, nullptr) << path;
    auto* rect = obj ? obj->getComponent<RectTransform>() : nullptr;
    if (!rect) return {};
    auto c = rect->worldCorners();
    for (Vec2& p : c) p = Screen::screenToOutput(p);
    ScreenRect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vec2 p : c) r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y)};
    return r;
}

// The rect of an object with every active rect under it (a button with its badges and labels).
ScreenRect rectOfTree(const std::string& path) {
    ScreenRect r = rectOf(path);
    GameObject* obj = GameObject::find(path);
    if (!obj) return r;
    for (RectTransform* rect : obj->getComponentsInChildren<RectTransform>()) {
        for (Vec2 p : rect->worldCorners()) {
            p = Screen::screenToOutput(p);
            r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y)};
        }
    }
    return r;
}

class HudTest : public PlayTest {
protected:
    ~HudTest() override { UiScreen::set(1080, 1920); }
    GameController* controller() { return findObject<GameController>(); }
    // Whether an overlay of the man's face shows (they are hidden objects most of the time,
    // which a find by path does not see).
    static bool shown(const std::string& part) {
        GameObject* mood = find("sprites/Man/head/mood");
        EXPECT_NE(mood, nullptr);
        if (mood)
            for (const auto& child : mood->transform().children())
                if (child->name() == part) return child->activeSelf();
        ADD_FAILURE() << "no mood part " << part;
        return false;
    }
};

TEST_F(HudTest, NothingOverlapsAndEverythingIsOnScreenAtEveryScreenSize) {
    const std::string hud = "GameController/hud/";
    const std::vector<std::string> parts = {"title", "fuse", "meter", "starOff0", "starOff1", "starOff2",
                                            "time",  "pause", "restart", "hint"};
    for (auto [w, h] : std::vector<std::array<int, 2>>{{1080, 1920}, {1080, 2400}, {1200, 1600}, {1125, 2436}}) {
        UiScreen::set(w, h);
        loadLevel(1);  // the first level has no hint button
        frames(2);
        UiSystem::updateLayout();  // the canvases' cover of this screen, as drawing would lay them out
        const ScreenRect screen{0, 0, float(w), float(h)};
        for (size_t i = 0; i < parts.size(); ++i) {
            ScreenRect a = rectOfTree(hud + parts[i]);
            EXPECT_TRUE(a.left >= screen.left && a.right <= screen.right && a.bottom >= screen.bottom && a.top <= screen.top)
                << parts[i] << " off the screen at " << w << "x" << h;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(a.overlaps(rectOfTree(hud + parts[j]))) << parts[i] << " overlaps " << parts[j] << " at " << w << "x" << h;
        }
        // The spark stays clear of the buttons all along the fuse.
        for (const char* button : {"pause", "restart", "hint"}) {
            EXPECT_FALSE(rectOf(hud + "fuse/spark").overlaps(rectOfTree(hud + button))) << button;
            EXPECT_FALSE(rectOf(hud + "fuse/sparkEnd").overlaps(rectOfTree(hud + button))) << button;
        }
    }
}

TEST_F(HudTest, TheFuseBurnsAwayBehindItsSparkAndTheLevelIsNamed) {
    loadLevel(0);
    frames(2);
    EXPECT_EQ(find("GameController/hud/title")->getComponent<Text>()->text, "Level 1");
    auto ropeEnd = [] { return rectOf("GameController/hud/fuse/rope").right; };
    auto sparkX = [] { return (rectOf("GameController/hud/fuse/spark").left + rectOf("GameController/hud/fuse/spark").right) / 2; };
    const float fullRope = ropeEnd();
    EXPECT_NEAR(fullRope, sparkX(), 1.0f);

    findObject<Man>()->startCountdown();
    run(controller()->timeLimitTotal() / 2);
    EXPECT_NEAR(ropeEnd(), sparkX(), 1.0f) << "the cord ends under the spark";
    EXPECT_LT(ropeEnd(), fullRope - 100) << "the burnt half of the cord is gone";
}

// The man's face follows the fuse and the outcome; only overlay sprites change.
TEST_F(HudTest, TheManWorriesInTheLastStarPhaseAndCheersWhenDoused) {
    loadLevel(0);  // Time3 5, Time2 5, Time1 10: the last phase starts after 10 s
    frames(2);
    Man* man = findObject<Man>();
    man->startCountdown();
    run(9.8f);
    EXPECT_FALSE(shown("sweatL"));
    EXPECT_FALSE(shown("brows"));
    run(0.5f);
    EXPECT_TRUE(shown("sweatL"));
    EXPECT_TRUE(shown("brows"));
    EXPECT_FALSE(shown("grin"));

    controller()->onLevelComplete();
    frames(2);
    EXPECT_TRUE(shown("grin"));
    EXPECT_FALSE(shown("sweatL"));
    EXPECT_FALSE(shown("brows"));
}

TEST_F(HudTest, TheBlownUpManShowsNoFace) {
    loadLevel(0);
    frames(2);
    Man* man = findObject<Man>();
    man->startCountdown();
    run(10.5f);
    man->explode();
    frames(2);
    for (const char* part : {"brows", "grin", "sweatL", "sweatR", "sparkle1"})
        EXPECT_FALSE(shown(part)) << part;
}

}  // namespace
}  // namespace douse::test
