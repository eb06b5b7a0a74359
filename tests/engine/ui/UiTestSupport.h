/*
 * Gives the UI tests a small world without a window or GPU: a fixed screen, a runtime advanced by
 * hand, helpers that build canvases and rects, and a backend that keeps textures in memory. Screen
 * size and input are static state, so the fixture sets them up before each test and resets the
 * input again afterwards. A derived fixture that overrides SetUp or TearDown has to call the base
 * version too.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace douse::test {

// Remembers the textures asked for; draws nothing.
class FakeRenderBackend : public RenderBackend {
public:
    // One requested texture with its own copy of the pixels, four bytes each, so tests can inspect
    // them after the caller's buffer is gone.
    struct Made {
        std::string name;
        int width, height;
        std::vector<uint8_t> rgba;
    };
    std::vector<Made> made;

    TexturePtr createTexture(const uint8_t* rgba, int width, int height, std::string name) override {
        // The name is copied here and moved only further down; the other way round the record
        // would get an emptied string.
        made.push_back({name, width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * height * 4)});
        auto t = std::make_shared<Texture>();
        // Counted after the push, so the ids start at 1 and differ within one backend.
        t->id = uint32_t(made.size());
        t->width = width;
        t->height = height;
        t->name = std::move(name);
        return t;
    }
    int outputWidth() const override { return UiScreen::width(); }
    int outputHeight() const override { return UiScreen::height(); }
    void beginFrame(Color) override {}
    void draw(const std::vector<DrawItem>&) override {}
    void endFrame() override {}
};

// A runtime and a 1080x1920 screen (one canvas unit per pixel) for each test.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiScreen::set(1080, 1920);
        Input::reset();
    }
    void TearDown() override { Input::reset(); }

    GameObject* canvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = GameObject::create(name);
        go->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // A rect child with the given anchors, pivot, position and size.
    static RectTransform* rectChild(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                                    Vec2 pivot, Vec2 position, Vec2 size) {
        GameObject* go = GameObject::create(name, &parent->transform());
        auto* rt = go->addComponent<RectTransform>();
        // The anchors give the size its meaning: where they coincide the size is absolute, where
        // they differ it is added to the stretched span. Anchors {0, 1} and {1, 1} with size {0,
        // 1500} give the parent's width and a height of 1500.
        rt->setAnchors(anchorMin, anchorMax);
        rt->setPivot(pivot);
        rt->setAnchoredPosition(position);
        rt->setSizeDelta(size);
        return rt;
    }
    // An image whose rect is centred at (x, y) from the parent's centre.
    static Image* image(GameObject* parent, const std::string& name, Vec2 center, Vec2 size) {
        // With anchors and pivot all at one half, the anchored position is the distance between
        // the two centres.
        auto* rt = rectChild(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
        return rt->gameObject()->addComponent<Image>();
    }

    // A constant time step makes runs repeatable and lets tests count time in frames: 60 of them
    // are one second.
    void frame() { runtime.frame(1.0 / 60); }

    Runtime runtime;
};

}  // namespace douse::test
