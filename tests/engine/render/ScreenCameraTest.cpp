#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

struct ScreenCase {
    int outputW, outputH;
    int windowW, windowH;  // 0: same as output
    PixelRect game;
};

class ScreenCameraTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        const auto& c = GetParam();
        Screen::setOutputSize(c.outputW, c.outputH);
        Screen::setWindowSize(c.windowW, c.windowH);
    }
    void TearDown() override {
        Screen::setOutputSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
        Screen::setWindowSize(0, 0);
    }
    Runtime runtime;
};

}  // namespace

TEST_P(ScreenCameraTest, GameRectIsTheCentredLetterbox) { EXPECT_EQ(Screen::gameRect(), GetParam().game); }

TEST_P(ScreenCameraTest, ScreenWorldAndViewportRoundTrip) {
    auto* go = GameObject::create("cam");
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = 6.4f;
    go->transform().setPosition({1.5f, -2.0f});

    // The camera centre is the middle of the game rectangle; the top edge is orthographicSize up.
    const PixelRect r = Screen::gameRect();
    expectNear(cam->worldToScreenPoint({1.5f, -2.0f}), {r.w / 2.0f, r.h / 2.0f});
    expectNear(cam->worldToScreenPoint({1.5f, -2.0f + 6.4f}), {r.w / 2.0f, float(r.h)});
    expectNear(cam->worldToViewportPoint({1.5f, -2.0f + 6.4f}), {0.5f, 1.0f});
    EXPECT_NEAR(cam->viewWidth(), 12.8f * r.w / r.h, 1e-4f);

    for (Vec2 world : {Vec2{0, 0}, Vec2{3.25f, 4.5f}, Vec2{-7, -1}}) {
        expectNear(cam->screenToWorldPoint(cam->worldToScreenPoint(world)), world);
        expectNear(cam->viewportToWorldPoint(cam->worldToViewportPoint(world)), world);
    }
    for (Vec2 screen : {Vec2{0, 0}, Vec2{10, 700}, Vec2{float(r.w), float(r.h)}}) {
        expectNear(cam->worldToScreenPoint(cam->screenToWorldPoint(screen)), screen);
        expectNear(Screen::windowToScreen(Screen::screenToWindow(screen)), screen);
        expectNear(Screen::referenceToScreen(Screen::screenToReference(screen)), screen);
    }
}

TEST_P(ScreenCameraTest, DrawingAndInputAgreeOnWherePointsAre) {
    auto* cam = GameObject::create("cam")->addComponent<Camera>();
    cam->transform().setPosition({-1, 2});
    WorldToPixels view = cam->worldToPixels();
    for (Vec2 world : {Vec2{0, 0}, Vec2{2, 3}, Vec2{-4, -6}}) {
        // Where a sprite is drawn (output pixels) is where a click lands on it.
        Vec2 output = view.map(world);
        expectNear(Screen::outputToScreen(output), cam->worldToScreenPoint(world));
    }
}

TEST_P(ScreenCameraTest, WindowAndReferencePixelsMapIntoTheGameRect) {
    const auto& c = GetParam();
    const PixelRect r = c.game;
    float sx = c.windowW ? float(c.outputW) / c.windowW : 1.0f;
    float sy = c.windowH ? float(c.outputH) / c.windowH : 1.0f;
    // The game rectangle's top left corner in window pixels is screen (0, height).
    expectNear(Screen::windowToScreen({r.x / sx, r.y / sy}), {0, float(r.h)});
    expectNear(Screen::windowToScreen({(r.x + r.w) / sx, (r.y + r.h) / sy}), {float(r.w), 0});
    // Reference pixels: origin top left, 1080x1920 spread over the game rectangle.
    expectNear(Screen::referenceToScreen({0, 0}), {0, float(r.h)});
    expectNear(Screen::referenceToScreen({540, 1920}), {r.w / 2.0f, 0});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenCameraTest,
                         ::testing::Values(ScreenCase{1080, 1920, 0, 0, {0, 0, 1080, 1920}},
                                           ScreenCase{540, 960, 0, 0, {0, 0, 540, 960}},
                                           ScreenCase{1000, 1000, 0, 0, {218, 0, 563, 1000}},   // bars left and right
                                           ScreenCase{600, 1600, 0, 0, {0, 266, 600, 1067}},    // bars top and bottom
                                           ScreenCase{1600, 1920, 800, 960, {260, 0, 1080, 1920}}));  // high DPI

// Phones and tablets fill their screen; the game rect (the reference screen) keeps its place
// in the middle, and a tall phone keeps its status and gesture bars clear.
TEST(ScreenView, FillsShapesFromTabletsToTallPhonesAndKeepsTheirBarsClear) {
    struct Case {
        int w, h;
        PixelRect view, game, safe;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        {1080, 2400, {0, 0, 1080, 2400}, {0, 240, 1080, 1920}, {0, 75, 1080, 2255}},
        {1125, 2436, {0, 0, 1125, 2436}, {0, 218, 1125, 2000}, {0, 78, 1125, 2285}},
        {1200, 1600, {0, 0, 1200, 1600}, {150, 0, 900, 1600}, {0, 0, 1200, 1600}},
        {1920, 1080, {555, 0, 810, 1080}, {656, 0, 608, 1080}, {555, 0, 810, 1080}},      // a landscape window
        {1080, 2800, {0, 140, 1080, 2520}, {0, 440, 1080, 1920}, {0, 140, 1080, 2520}},   // bars cover its bands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setOutputSize(c.w, c.h);
        EXPECT_EQ(Screen::viewRect(), c.view);
        EXPECT_EQ(Screen::gameRect(), c.game);
        EXPECT_EQ(Screen::safeArea(), c.safe);
    }
    // A platform that reports its own bands is believed.
    Screen::setOutputSize(1080, 1920);
    const Screen::Insets notch{100, 40};
    Screen::setDeviceInsets(&notch);
    EXPECT_EQ(Screen::safeArea(), (PixelRect{0, 100, 1080, 1780}));
    Screen::setDeviceInsets(nullptr);
    EXPECT_EQ(Screen::safeArea(), (PixelRect{0, 0, 1080, 1920}));
}

TEST(CameraMain, PrefersTheTaggedActiveCameraElseTheFirstActive) {
    Runtime runtime;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* first = GameObject::create("first")->addComponent<Camera>();
    auto* taggedObject = GameObject::create("tagged");
    auto* tagged = taggedObject->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    taggedObject->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    taggedObject->setActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
