#include <gtest/gtest.h>

#include "engine/fx/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

// Camera of size 5 on a 1080x1920 output: 192 pixels per unit, world origin at (540, 960).
class LineRendererTest : public ::testing::Test {
protected:
    LineRendererTest() {
        Screen::setOutputSize(1080, 1920);
        GameObject::create("cam")->addComponent<Camera>();
        line = GameObject::create("line")->addComponent<LineRenderer>();
    }
    const RecordedItem& drawn() {
        runtime.frame(1.0 / 60);
        auto items = backend.itemsFrom("line");
        EXPECT_EQ(items.size(), 1u);
        static RecordedItem none;
        return items.empty() ? none : *items[0];
    }
    static Vec2 px(Vec2 world) { return {540 + world.x * 192, 960 - world.y * 192}; }

    Runtime runtime;
    RecordingBackend backend;
    RenderSystem renderSystem{backend};
    LineRenderer* line = nullptr;
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
}

}  // namespace

TEST_F(LineRendererTest, StraightLineTapersAndBlendsColour) {
    line->setPositions({{0, 0}, {2, 0}, {4, 0}});
    line->startWidth = 1;
    line->endWidth = 0.5f;
    line->startColor = Color{1, 0, 0, 1};
    line->endColor = Color{0, 0, 1, 0};
    const RecordedItem& item = drawn();
    EXPECT_EQ(item.texture, "");
    ASSERT_EQ(item.vertices.size(), 6u);
    EXPECT_EQ(item.indices.size(), 12u);  // two quads
    // Half widths 0.5, 0.375, 0.25 across the line, left side first.
    expectNear(item.vertices[0].position, px({0, 0.5f}));
    expectNear(item.vertices[1].position, px({0, -0.5f}));
    expectNear(item.vertices[2].position, px({2, 0.375f}));
    expectNear(item.vertices[5].position, px({4, -0.25f}));
    EXPECT_NEAR(item.vertices[2].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(item.vertices[2].color.a, 0.5f, 1e-5f);
}

TEST_F(LineRendererTest, RightAngleCornerIsMitred) {
    line->setPositions({{0, 0}, {2, 0}, {2, 2}});
    line->setWidth(1);
    const RecordedItem& item = drawn();
    ASSERT_EQ(item.vertices.size(), 6u);
    // The corner's outer vertex sits on both offset edges: (2.5, -0.5); the inner one (1.5, 0.5).
    expectNear(item.vertices[2].position, px({1.5f, 0.5f}));
    expectNear(item.vertices[3].position, px({2.5f, -0.5f}));
}

TEST_F(LineRendererTest, HairpinBecomesABevelNotASpike) {
    line->setPositions({{0, 0}, {2, 0}, {0, 0.01f}});
    line->setWidth(1);
    const RecordedItem& item = drawn();
    // The turn point emits two pairs; nothing reaches far beyond the half width.
    EXPECT_EQ(item.vertices.size(), 8u);
    EXPECT_LT(item.maxCorner().x, px({2.6f, 0}).x);
}

TEST_F(LineRendererTest, LoopClosesAndLocalSpaceFollowsTheTransform) {
    line->useWorldSpace = false;
    line->loop = true;
    line->setPositions({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    line->setWidth(0.2f);
    line->transform().setPosition({1, 1});
    const RecordedItem& item = drawn();
    // Four corners plus the return to the start: five pairs, four quads.
    ASSERT_EQ(item.vertices.size(), 10u);
    EXPECT_EQ(item.indices.size(), 24u);
    // The start and the return share their mitred vertices, so the loop has no seam.
    expectNear(item.vertices[0].position, item.vertices[8].position);
    expectNear(item.vertices[1].position, item.vertices[9].position);
    expectNear(item.vertices[1].position, px({0.9f, 0.9f}));
}

TEST_F(LineRendererTest, TooFewDistinctPointsDrawNothing) {
    line->setPositions({{1, 1}, {1, 1}});
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(backend.itemsFrom("line").empty());
    line->setPosition(5, {0, 0});  // out of range: a warning, no crash
    EXPECT_EQ(line->positionCount(), 2);
}
