#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/ui/UIAdapter.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace douse::test {
namespace {

class UIAdapterTest : public UiTest {
protected:
    void TearDown() override {
        UiScreen::set(1080, 1920);
        UiTest::TearDown();
    }
};

// What a screen keeps clear at its top and bottom, in canvas units: the named screen by its
// own numbers, other tall phones by their bands, and nothing on the rest.
TEST_F(UIAdapterTest, KeepsTheLayoutClearOfATallPhonesBands) {
    struct Case {
        int w, h;
        float top, bottom;
    };
    const Case cases[] = {
        {1125, 2436, 75, 70},
        {1080, 2400, 75, 70},
        {1440, 3200, 75, 70},  // the same phone shape at a higher resolution
        {1080, 1920, 0, 0},
        {1200, 1600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        UiScreen::set(c.w, c.h);
        // A root canvas is padded; a rectangle inside another canvas gets its vertical offsets.
        GameObject* screen = canvas("screen");
        screen->addComponent<UIAdapter>();
        Canvas* padded = screen->getComponent<Canvas>();
        EXPECT_NEAR(padded->paddingTop, c.top, 0.6f);
        EXPECT_NEAR(padded->paddingBottom, c.bottom, 0.6f);
        const float fullHeight = float(Screen::viewRect().h) / padded->scaleFactor();
        EXPECT_NEAR(padded->size().y, fullHeight - c.top - c.bottom, 1.0f);

        GameObject* other = canvas("other");
        RectTransform* rect = rectChild(other, "content", {0, 0}, {1, 1}, {.5f, .5f}, {0, 5}, {-20, -30});
        const Vec2 ownMin = rect->offsetMin(), ownMax = rect->offsetMax();
        rect->gameObject()->addComponent<UIAdapter>();
        if (c.top > 0) {
            EXPECT_NEAR(rect->offsetMax().y, -c.top, 0.6f);
            EXPECT_NEAR(rect->offsetMin().y, c.bottom, 0.6f);
        } else {
            EXPECT_EQ(rect->offsetMax(), ownMax) << "nothing changes without bands";
            EXPECT_EQ(rect->offsetMin(), ownMin);
        }
        EXPECT_FLOAT_EQ(rect->offsetMin().x, ownMin.x) << "the horizontal parts are kept";
        EXPECT_FLOAT_EQ(rect->offsetMax().x, ownMax.x);

        // A window resized to the reference shape gives the rectangle its own offsets back.
        UiScreen::set(540, 960);
        frame();
        EXPECT_FLOAT_EQ(padded->paddingTop, 0);
        EXPECT_EQ(rect->offsetMax(), ownMax);
        EXPECT_EQ(rect->offsetMin(), ownMin);
        GameObject::destroy(screen);
        GameObject::destroy(other);
        frame();
    }
}

}  // namespace
}  // namespace douse::test
