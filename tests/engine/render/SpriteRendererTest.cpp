#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << "x";
    EXPECT_NEAR(a.y, b.y, tolerance) << "y";
}

// 1080x1920 output, a camera of orthographic size 5 at the origin: 192 output pixels per
// world unit, world (0, 0) at output (540, 960).
class SpriteRendererTest : public ::testing::Test {
protected:
    SpriteRendererTest() {
        Screen::setOutputSize(1080, 1920);
        GameObject::create("Main Camera")->addComponent<Camera>();
        texture = backend.createTexture(nullptr, 200, 100, "Art/box");
    }

    SpriteRenderer* addSprite(const std::string& name, SpritePtr s, Transform* parent = nullptr) {
        auto* r = GameObject::create(name, parent)->addComponent<SpriteRenderer>();
        r->sprite = std::move(s);
        return r;
    }
    const RecordedItem& drawnBy(const std::string& source) {
        auto items = backend.itemsFrom(source);
        EXPECT_EQ(items.size(), 1u) << source;
        static RecordedItem none;
        return items.empty() ? none : *items[0];
    }

    static constexpr float kPx = 192.0f;  // output pixels per world unit
    Runtime runtime;
    RecordingBackend backend;
    RenderSystem renderSystem{backend};
    TexturePtr texture;
};

}  // namespace

TEST_F(SpriteRendererTest, QuadFollowsPositionPivotRotationAndScale) {
    // 200x100 texture pixels at 100 per unit: 2 x 1 world units, pivot at the centre.
    auto* plain = addSprite("plain", spriteFromTexture(texture));
    plain->transform().setPosition({1, 2});
    plain->color = Color{1, 0, 0, 0.5f};

    auto* parent = GameObject::create("parent");
    parent->transform().setPosition({-1, 0});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2});
    // Pivot at the bottom left: the quad grows right and up from the origin, before rotation.
    auto* child = addSprite("child", spriteFromTexture(texture, {0, 0}, 100), &parent->transform());
    child->transform().setLocalPosition({1, 0});
    runtime.frame(1.0 / 60);

    const RecordedItem& a = drawnBy("plain");
    EXPECT_EQ(a.texture, "Art/box");
    ASSERT_EQ(a.vertices.size(), 4u);
    ASSERT_EQ(a.indices.size(), 6u);
    // Corners counter-clockwise from the bottom left; output y runs down.
    expectNear(a.vertices[0].position, {540 + 0 * kPx, 960 - 1.5f * kPx});
    expectNear(a.vertices[2].position, {540 + 2 * kPx, 960 - 2.5f * kPx});
    expectNear(a.vertices[0].uv, {0, 1});
    expectNear(a.vertices[2].uv, {1, 0});
    EXPECT_EQ(a.vertices[1].color, (Color{1, 0, 0, 0.5f}));

    // Child origin: parent (-1, 0) + rotate90(2 * (1, 0)) = (-1, 2). Its local +x (2 units,
    // scaled to 4) points world up; local +y (1 unit, scaled to 2) points world left.
    const RecordedItem& b = drawnBy("parent/child");
    expectNear(b.vertices[0].position, {540 - 1 * kPx, 960 - 2 * kPx});
    expectNear(b.vertices[1].position, {540 - 1 * kPx, 960 - 6 * kPx});
    expectNear(b.vertices[3].position, {540 - 3 * kPx, 960 - 2 * kPx});
}

TEST_F(SpriteRendererTest, FlipMirrorsAboutTheOriginAndKeepsTexturing) {
    auto* r = addSprite("flipped", spriteFromTexture(texture, {0, 0}, 100));
    r->flipX = true;
    runtime.frame(1.0 / 60);
    const RecordedItem& item = drawnBy("flipped");
    // The quad now spans x in [-2, 0]; the texture's left edge stays at the origin.
    expectNear(item.minCorner(), {540 - 2 * kPx, 960 - 1 * kPx});
    expectNear(item.maxCorner(), {540, 960});
    expectNear(item.vertices[0].position, {540, 960});
    expectNear(item.vertices[0].uv, {0, 1});
}

TEST_F(SpriteRendererTest, SortsBySortingOrderThenSceneOrderAndSkipsInactive) {
    auto s = spriteFromTexture(texture);
    addSprite("a", s)->sortingOrder = 2;
    addSprite("b", s)->sortingOrder = -1;
    auto* holder = GameObject::create("holder");
    addSprite("c", s, &holder->transform())->sortingOrder = 2;
    addSprite("d", s)->sortingOrder = 0;
    addSprite("hidden", s)->gameObject()->setActive(false);
    addSprite("disabled", s)->setEnabled(false);
    addSprite("empty", nullptr);
    // A draw source (the UI's place) lands above the world whatever its sorting order.
    int id = renderSystem.addSource([](DrawList& list, const FrameView& view) {
        DrawItem overlay;
        overlay.order.layer = 1;
        overlay.order.sortingOrder = -100;
        overlay.source = "overlay";
        overlay.vertices = {{{0, 0}, Color::white(), {}}, {{1, 0}, Color::white(), {}}, {{0, 1}, Color::white(), {}}};
        overlay.indices = {0, 1, 2};
        list.add(overlay);
    });
    runtime.frame(1.0 / 60);

    std::vector<std::string> order;
    for (const auto& item : backend.items()) order.push_back(item.source);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "holder/c", "overlay"}));

    renderSystem.removeSource(id);
    runtime.frame(1.0 / 60);
    EXPECT_EQ(backend.indexOf("overlay"), -1);
    EXPECT_EQ(backend.framesFinished(), 2);
}

TEST_F(SpriteRendererTest, BackgroundComesFromTheMainCamera) {
    Camera* cam = Camera::main();
    cam->backgroundColor = Color{0.25f, 0.5f, 0.75f, 1};
    runtime.frame(1.0 / 60);
    EXPECT_EQ(backend.clearColor(), cam->backgroundColor);
    EXPECT_EQ(renderSystem.lastView().camera, cam);
}

namespace {

// Positions of the distinct vertex x (or y) values of an item, sorted.
std::vector<float> distinct(const RecordedItem& item, bool xAxis) {
    std::vector<float> v;
    for (const auto& vert : item.vertices) {
        float c = xAxis ? vert.position.x : vert.position.y;
        if (std::none_of(v.begin(), v.end(), [&](float o) { return std::abs(o - c) < 1e-2f; })) v.push_back(c);
    }
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(SpriteRendererTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    // A 40x40 sprite at 40 pixels per unit with 10-pixel borders: 0.25 units each.
    auto tex = backend.createTexture(nullptr, 40, 40, "Art/panel");
    auto base = spriteFromTexture(tex, {0, 0}, 40);
    auto sliced = std::make_shared<Sprite>(*base);
    sliced->borderLeft = sliced->borderRight = sliced->borderTop = sliced->borderBottom = 10;
    auto* r = addSprite("panel", sliced);
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {4, 2};
    auto* small = addSprite("small", sliced);
    small->drawMode = SpriteDrawMode::Sliced;
    small->size = {0.25f, 2};  // narrower than both borders: they shrink to half each
    small->transform().setPosition({-3, 0});
    runtime.frame(1.0 / 60);

    const RecordedItem& item = drawnBy("panel");
    ASSERT_EQ(item.vertices.size(), 9u * 4u);
    EXPECT_EQ(item.indices.size(), 9u * 6u);
    auto xs = distinct(item, true);
    auto ys = distinct(item, false);
    ASSERT_EQ(xs.size(), 4u);
    ASSERT_EQ(ys.size(), 4u);
    const float border = 0.25f * kPx;
    EXPECT_NEAR(xs[0], 540, 1e-2f);
    EXPECT_NEAR(xs[1] - xs[0], border, 1e-2f);
    EXPECT_NEAR(xs[3] - xs[2], border, 1e-2f);
    EXPECT_NEAR(xs[3] - xs[0], 4 * kPx, 1e-2f);
    EXPECT_NEAR(ys[1] - ys[0], border, 1e-2f);
    EXPECT_NEAR(ys[3] - ys[0], 2 * kPx, 1e-2f);
    // The corners sample only the border pixels: the top-left quad covers u in [0, 0.25].
    float maxU = 0;
    for (const auto& v : item.vertices)
        if (std::abs(v.position.x - xs[1]) < 1e-2f) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.25f, 1e-5f);

    auto sx = distinct(drawnBy("small"), true);
    ASSERT_EQ(sx.size(), 3u);  // no middle column left
    EXPECT_NEAR(sx[1] - sx[0], 0.125f * kPx, 1e-2f);
}

TEST_F(SpriteRendererTest, TiledRepeatsTheMiddleAndCutsTheLastTile) {
    // 100x100 pixels at 100 per unit without borders: one-unit tiles over 2.5 x 1 units.
    auto tex = backend.createTexture(nullptr, 100, 100, "Art/tile");
    auto* r = addSprite("floor", spriteFromTexture(tex, {0, 0}, 100));
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {2.5f, 1};
    runtime.frame(1.0 / 60);
    const RecordedItem& item = drawnBy("floor");
    ASSERT_EQ(item.vertices.size(), 3u * 4u);
    // The last tile is half a tile: its right edge samples u = 0.5, not 1.
    const Vertex& lastBottomRight = item.vertices[9];
    expectNear(lastBottomRight.position, {540 + 2.5f * kPx, 960});
    EXPECT_NEAR(lastBottomRight.uv.x, 0.5f, 1e-5f);
}
