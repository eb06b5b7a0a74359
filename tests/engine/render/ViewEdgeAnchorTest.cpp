#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ViewEdgeAnchor.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

// A banner parked just above the reference screen stays just above what a taller screen shows,
// and comes back when the screen does; the reference screen leaves it where the level put it.
TEST(ViewEdgeAnchorTest, KeepsItsDistanceFromTheEdgeOfWhatTheCameraShows) {
    Runtime runtime;
    auto* camera = GameObject::create("Main Camera")->addComponent<Camera>();
    camera->orthographicSize = 9.6f;  // 100 px per unit on the reference screen
    struct Case {
        int w, h;
        ViewEdgeAnchor::Edge edge;
        Vec2 expected;  // from (1, 10.4)
    };
    const Case cases[] = {
        {1080, 1920, ViewEdgeAnchor::Edge::Top, {1, 10.4f}},
        {1080, 2400, ViewEdgeAnchor::Edge::Top, {1, 12.8f}},     // 2.4 units more above
        {1080, 2400, ViewEdgeAnchor::Edge::Bottom, {1, 8.0f}},
        {1200, 1600, ViewEdgeAnchor::Edge::Top, {1, 10.4f}},     // a tablet shows more at the sides only
        {1200, 1600, ViewEdgeAnchor::Edge::Right, {2.8f, 10.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setOutputSize(c.w, c.h);
        GameObject* banner = GameObject::create("banner");
        banner->transform().setPosition({1, 10.4f});
        banner->addComponent<ViewEdgeAnchor>()->edge = c.edge;
        runtime.frame(1.0 / 60);
        EXPECT_NEAR(banner->transform().position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(banner->transform().position().y, c.expected.y, 1e-3f);
        // The window goes back to the reference shape: so does the banner.
        Screen::setOutputSize(540, 960);
        runtime.frame(1.0 / 60);
        EXPECT_NEAR(banner->transform().position().y, 10.4f, 1e-3f);
        EXPECT_NEAR(banner->transform().position().x, 1.0f, 1e-3f);
        GameObject::destroy(banner);
        runtime.frame(1.0 / 60);
    }
    Screen::setOutputSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}
