#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/UiSystem.h"

using namespace douse;
using namespace douse::test;

namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 bottomLeft, topRight;  // expected, screen pixels
};

class RectTransformTest : public UiTest {};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    const RectCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -50}, {0, 200}, {0, 1670}, {1080, 1870}},
        {"middle half, pivot left", {.25f, .5f}, {.75f, .5f}, {0, .5f}, {0, 0}, {0, 100}, {270, 910}, {810, 1010}},
        {"pivot off centre", {.5f, .5f}, {.5f, .5f}, {.25f, .75f}, {100, 0}, {200, 400}, {590, 660}, {790, 1060}},
    };
    GameObject* root = canvas("Canvas");
    for (const auto& c : cases) {
        RectTransform* rt = rectChild(root, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        auto corners = rt->worldCorners();
        expectNear(corners[0], c.bottomLeft, c.name);
        expectNear(corners[2], c.topRight, c.name);
        expectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, c.name);
        // Offsets are the edges measured from the anchor corners.
        expectNear(rt->offsetMin(), c.bottomLeft - Vec2::scale(c.anchorMin, {1080, 1920}), c.name);
        expectNear(rt->offsetMax(), c.topRight - Vec2::scale(c.anchorMax, {1080, 1920}), c.name);
        expectNear(rt->screenCenter(), (c.bottomLeft + c.topRight) * 0.5f, c.name);
    }
}

TEST_F(RectTransformTest, SettingOneOffsetKeepsTheOtherEdge) {
    GameObject* root = canvas("Canvas");
    RectTransform* rt = rectChild(root, "panel", {0, 0}, {1, 1}, {.3f, .6f}, {0, 0}, {0, 0});
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -40});
    expectNear(rt->worldCorners()[0], {10, 20}, "min");
    expectNear(rt->worldCorners()[2], {1050, 1880}, "max");
    rt->setOffsetMin({100, 200});
    expectNear(rt->worldCorners()[0], {100, 200}, "moved min");
    expectNear(rt->worldCorners()[2], {1050, 1880}, "max stays");
    rt->setSize({200, 300});
    EXPECT_NEAR(rt->rect().width, 200, 1e-3f);
    EXPECT_NEAR(rt->rect().height, 300, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowParentRectRotationAndScale) {
    GameObject* root = canvas("Canvas");
    RectTransform* parent = rectChild(root, "parent", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    RectTransform* child = rectChild(parent->gameObject(), "child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    expectNear(child->worldCorners()[2], {500, 300}, "child at parent's top right");

    // Rotating the parent a quarter turn counter-clockwise about its pivot (its lower left).
    parent->transform().setLocalRotation(90);
    expectNear(child->worldCorners()[2], {100 - 200, 100 + 400}, "rotated");
    parent->transform().setLocalRotation(0);
    parent->transform().setLocalScale({2, 2});
    expectNear(child->worldCorners()[2], {900, 500}, "scaled");
    EXPECT_TRUE(child->contains({880, 480}));
    EXPECT_FALSE(child->contains({700, 480}));
}

TEST_F(RectTransformTest, CanvasCoversTheViewAtTheReferenceScale) {
    // Canvas units keep the reference pixel's size (the scale comes from the 9:16 game rect);
    // the canvas covers the whole view, so other shapes give the layout more units. Corners are
    // in screen pixels, which are the game rect's (origin its lower left), as Input reports them.
    struct Case {
        int w, h;
        Vec2 canvasSize;
        Vec2 lowerLeft, upperRight;  // of a rect stretched over the canvas
    };
    const Case cases[] = {
        {1080, 1920, {1080, 1920}, {0, 0}, {1080, 1920}},
        {1080, 2400, {1080, 2400}, {0, -240}, {1080, 2160}},
        {1200, 1600, {1440, 1920}, {-150, 0}, {1050, 1600}},
        {1000, 1000, {1440, 1920}, {-93, 0}, {657, 1000}},      // wider than 3:4: bars at the sides
        {1080, 2800, {1080, 2520}, {0, -300}, {1080, 2220}},    // taller than 9:21: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        UiScreen::set(c.w, c.h);
        GameObject* root = canvas("Canvas");
        auto* canvasComponent = root->getComponent<Canvas>();
        const float k = float(Screen::gameRect().w) / 1080.0f;
        EXPECT_NEAR(canvasComponent->scaleFactor(), k, 1e-3f);
        EXPECT_NEAR(canvasComponent->size().x, c.canvasSize.x, 1.5f);
        EXPECT_NEAR(canvasComponent->size().y, c.canvasSize.y, 1.5f);
        RectTransform* full = rectChild(root, "full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
        EXPECT_NEAR(full->worldCorners()[0].x, c.lowerLeft.x, 1.0f);
        EXPECT_NEAR(full->worldCorners()[0].y, c.lowerLeft.y, 1.0f);
        EXPECT_NEAR(full->worldCorners()[2].x, c.upperRight.x, 1.0f);
        EXPECT_NEAR(full->worldCorners()[2].y, c.upperRight.y, 1.0f);
        RectTransform* corner = rectChild(root, "corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {540, 960});
        const Vec2 cornerLowerLeft = c.upperRight - Vec2{540 * k, 960 * k};  // half the reference size
        EXPECT_NEAR(corner->worldCorners()[0].x, cornerLowerLeft.x, 1.0f);
        EXPECT_NEAR(corner->worldCorners()[0].y, cornerLowerLeft.y, 1.0f);
        // A tap on the output's centre lands in the middle of the full rect.
        EXPECT_TRUE(full->contains(Screen::outputToScreen({c.w / 2.0f, c.h / 2.0f})));
        GameObject::destroy(root);
        frame();
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* root = canvas("Canvas");
    RectTransform* rt = rectChild(root, "panel", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 100});
    UiSystem::updateLayout();
    // The transform mirrors the pivot position relative to the parent's pivot.
    EXPECT_EQ(rt->transform().localPosition(), (Vec2{10, 20}));
    rt->transform().setLocalPosition({40, 20});  // as a tween would
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{40, 20}));
    expectNear(rt->screenCenter(), {540 + 40, 960 + 20}, "moved by the transform");
    rt->setAnchoredPosition({0, 0});
    expectNear(rt->screenCenter(), {540, 960}, "set back");
}
