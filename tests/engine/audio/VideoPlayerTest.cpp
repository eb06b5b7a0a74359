/*
 * Checks when a video player counts as playing and what it draws: a placeholder, or a still image
 * from a sprite loader supplied by the test. Time passes through runtime frames, while draw fills
 * a list that the test inspects directly.
 */
#include <gtest/gtest.h>

#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

class VideoPlayerTest : public ::testing::Test {
protected:
    // The loader is static, and the drawing test's lambda refers to a local sprite, so it must not
    // outlive that test.
    void TearDown() override { VideoPlayer::setSpriteLoader({}); }
    Runtime runtime;
    // World origin at pixel (540, 960), 100 pixels per unit and y flipped: world (3, 3) becomes
    // (840, 660).
    WorldToPixels view{{0, 0}, 100.0f, {540, 960}};
};

TEST_F(VideoPlayerTest, PlaysUntilStoppedOrItsDurationRunsOut) {
    auto* v = GameObject::create("video")->addComponent<VideoPlayer>();
    v->url = "https://example.org/trailer.mp4";
    EXPECT_FALSE(v->isPlaying());
    EXPECT_FALSE(v->isPrepared());
    v->play();
    EXPECT_TRUE(v->isPlaying());
    EXPECT_TRUE(v->isPrepared());
    runtime.frame(10.0);
    EXPECT_TRUE(v->isPlaying());  // no duration: until stop
    v->stop();
    EXPECT_FALSE(v->isPlaying());

    int finished = 0;
    v->duration = 1.0f;
    v->onFinished = [&] { ++finished; };
    v->play();
    runtime.frame(0.5);
    EXPECT_TRUE(v->isPlaying());
    runtime.frame(0.5);
    // The second half second already used up the duration; this extra frame shows that onFinished
    // is not called again.
    runtime.frame(0.5);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(VideoPlayerTest, DrawsThePlaceholderOrTheStillImageOverItsRectangle) {
    GameObject* go = GameObject::create("video");
    go->transform().setLocalPosition({1, 2});
    auto* v = go->addComponent<VideoPlayer>();
    v->size = {4, 2};
    v->sortingOrder = 7;

    DrawList list;
    v->draw(list, view);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& placeholder = list.items()[0];
    EXPECT_EQ(placeholder.texture, nullptr);
    EXPECT_EQ(placeholder.order.sortingOrder, 7);
    EXPECT_EQ(placeholder.indices.size(), 9u);  // rectangle and play triangle
    EXPECT_EQ(placeholder.vertices[0].position, Vec2(540 - 100, 960 - 100));  // bottom left (-1, 1)
    EXPECT_EQ(placeholder.vertices[2].position, Vec2(540 + 300, 960 - 300));  // top right (3, 3)

    v->play();
    // Emptied so that item 0 is the new one. The placeholder reference must not be used past this
    // point.
    list.clear();
    v->draw(list, view);
    EXPECT_EQ(list.items()[0].indices.size(), 6u);  // no triangle while playing

    auto texture = std::make_shared<Texture>(Texture{1, 200, 100, "still"});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    // The right half and the upper 50 rows of a 200 by 100 texture: u runs from 100 / 200 = 0.5 to
    // 1, and v from 0 at the top to 50 / 100 = 0.5 at the bottom.
    sprite->x = 100;
    sprite->width = 100;
    sprite->height = 50;
    VideoPlayer::setSpriteLoader([&](const std::string& path) { return path == "Art/still" ? sprite : nullptr; });
    v->imagePath = "Art/still";
    v->setAlpha(0.5f);
    list.clear();
    v->draw(list, view);
    const DrawItem& still = list.items()[0];
    EXPECT_EQ(still.texture, texture.get());
    EXPECT_EQ(still.vertices[0].uv, Vec2(0.5f, 0.5f));  // bottom left of the sprite's rect
    EXPECT_EQ(still.vertices[2].uv, Vec2(1.0f, 0.0f));  // top right
    EXPECT_FLOAT_EQ(still.vertices[0].color.a, 0.5f);
}

}  // namespace
