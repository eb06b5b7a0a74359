#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace douse;
using namespace douse::test;

namespace {

using ParticleCanvasTest = UiTest;

// A dialog's sparkles: an emitter on a UI element lives in that element's canvas units and
// draws among the canvases, at its own sorting order.
TEST_F(ParticleCanvasTest, ParticlesOnAUiElementDrawAtItsPlaceAmongTheCanvases) {
    GameObject* root = canvas("dialog", 120);
    RectTransform* rect = rectChild(root, "sparkles", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 300}, {10, 10});
    rect->gameObject()->transform().setLocalScale({2, 2});
    auto* ps = rect->gameObject()->addComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = 10;
    ps->coneRadius = 0;
    ps->sortingOrder = 121;
    ps->collision.enabled = true;  // nothing to hit in a canvas: ignored
    frame();
    ps->emit(1);
    frame();
    DrawList list;
    ps->draw(list, WorldToPixels{});
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.order.layer, 1);
    EXPECT_EQ(item.order.sortingOrder, 121);
    // The element's centre on the 1080x1920 screen (pixels y down), 20 pixels across at scale 2.
    float minX = 1e9f, maxX = -1e9f, sumY = 0;
    for (const Vertex& v : item.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        sumY += v.position.y;
    }
    EXPECT_NEAR((minX + maxX) / 2, 540 + 200, 0.01f);
    EXPECT_NEAR(sumY / 4, 960 - 300, 0.01f);
    EXPECT_NEAR(maxX - minX, 20, 0.01f);
}

}  // namespace
