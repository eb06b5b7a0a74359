#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

using namespace douse;

namespace {

// A camera, a sprite and a canvas with a text, drawn through the recording backend with the
// window's rule: frames exactly like the last one drawn are skipped.
class UnchangedFrameTest : public ::testing::Test {
protected:
    UnchangedFrameTest() {
        Screen::setOutputSize(1080, 1920);
        UiScreen::set(1080, 1920);
        camera = GameObject::create("Main Camera")->addComponent<Camera>();
        camera->gameObject()->setTag("MainCamera");
        texture = backend.createTexture(nullptr, 100, 100, "Art/box");
        sprite = GameObject::create("box")->addComponent<SpriteRenderer>();
        sprite->sprite = spriteFromTexture(texture);
        GameObject* canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* label = GameObject::create("label", &canvas->transform());
        label->addComponent<RectTransform>()->setSizeDelta({600, 120});
        text = label->addComponent<Text>();
        text->text = "Level 1";
        render.addSource([this](DrawList& list, const FrameView&) { ui.addDrawItems(list, backend); });
    }
    ~UnchangedFrameTest() override { Screen::setOutputSize(1080, 1920); }

    // Frames drawn by the backend during one frame of the loop.
    int drawnInOneFrame() {
        int before = backend.framesFinished();
        runtime.frame(1.0 / 60);
        return backend.framesFinished() - before;
    }

    Runtime runtime;
    RecordingBackend backend;
    RenderSystem render{backend};
    UiSystem ui;
    Camera* camera = nullptr;
    TexturePtr texture;
    SpriteRenderer* sprite = nullptr;
    Text* text = nullptr;
};

TEST_F(UnchangedFrameTest, EveryFrameIsDrawnUnlessAskedOtherwise) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(drawnInOneFrame(), 1) << "headless runs and screenshots draw every frame";
}

TEST_F(UnchangedFrameTest, OnlyAFrameThatDiffersFromTheOneOnScreenIsDrawn) {
    render.setSkipsUnchangedFrames(true);
    EXPECT_EQ(drawnInOneFrame(), 1);
    EXPECT_EQ(drawnInOneFrame(), 0);
    EXPECT_FALSE(render.drewLastFrame());

    TexturePtr other = backend.createTexture(nullptr, 100, 100, "Art/other");
    ParticleSystem* rain = nullptr;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"moved", [&] { sprite->transform().setPosition({0.5f, 0}); }},
        {"recoloured", [&] { sprite->color = {1, 0, 0, 1}; }},
        {"resorted", [&] { sprite->sortingOrder = 3; }},
        {"another texture of the same size", [&] { sprite->sprite = spriteFromTexture(other); }},
        {"new pixels in the same texture (a video)", [&] {
             std::vector<uint8_t> rgba(100 * 100 * 4, 200);
             backend.updateTexture(*other, rgba.data());
         }},
        {"a new text", [&] { text->text = "Level 2"; }},
        {"a dimmer text", [&] { text->color.a = 0.5f; }},
        {"another clear colour", [&] { camera->backgroundColor = Color::black(); }},
        {"a bigger output", [&] { backend.setOutputSize(1200, 1920); }},
        {"asked to draw again", [&] { render.invalidate(); }},
        {"a particle appears", [&] {
             rain = GameObject::create("rain")->addComponent<ParticleSystem>();
             rain->playOnAwake = false;
             rain->emit(1);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(drawnInOneFrame(), 1);
        EXPECT_TRUE(render.drewLastFrame());
        if (rain) break;  // a moving particle changes every frame, checked below
        EXPECT_EQ(drawnInOneFrame(), 0) << "and then nothing changes";
    }
    rain->startSpeed = 3;
    rain->emit(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(drawnInOneFrame(), 1) << "particles moving";
    rain->clear();
    EXPECT_EQ(drawnInOneFrame(), 1);
    EXPECT_EQ(drawnInOneFrame(), 0);
    EXPECT_GE(render.framesSkipped(), 10);
}

}  // namespace
