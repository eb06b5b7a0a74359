/*
 * Times two jobs of the UI on a generated list of buttons: turning the tree into draw items, and
 * finding what lies under a point. Each benchmark creates a Runtime first and then has
 * buildLevelList fill it. The draw run refills one DrawList per iteration against a backend that
 * draws nothing, so rasterising stays out of the result. The hit test uses neither that backend
 * nor a UiSystem.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

using namespace douse;

namespace {

class NullBackend : public RenderBackend {
public:
    // The pixels are ignored; callers still get a real texture object with its size and name,
    // which is enough to lay out and cache labels.
    TexturePtr createTexture(const uint8_t*, int w, int h, std::string name) override {
        auto t = std::make_shared<Texture>();
        t->width = w;
        t->height = h;
        t->name = std::move(name);
        return t;
    }
    int outputWidth() const override { return 1080; }
    int outputHeight() const override { return 1920; }
    void beginFrame(Color) override {}
    void draw(const std::vector<DrawItem>&) override {}
    void endFrame() override {}
};

// A level-select screen: a scroll list with a grid of N buttons, each an image and a label.
void buildLevelList(int count) {
    // Matches the output size NullBackend reports.
    UiScreen::set(1080, 1920);
    GameObject* root = GameObject::create("Canvas");
    root->addComponent<Canvas>();
    GameObject* list = GameObject::create("list", &root->transform());
    auto* listRect = list->addComponent<RectTransform>();
    // Anchors in opposite corners with a zero size delta make the list fill its parent.
    listRect->setAnchors({0, 0}, {1, 1});
    listRect->setSizeDelta({0, 0});
    list->addComponent<Image>();
    auto* scroll = list->addComponent<ScrollRect>();
    GameObject* content = GameObject::create("content", &list->transform());
    auto* contentRect = content->addComponent<RectTransform>();
    contentRect->setAnchors({0, 1}, {1, 1});
    // Anchored along the top edge with its pivot there, the content grows downwards as rows are
    // added.
    contentRect->setPivot({0.5f, 1});
    // A hundred such cells cover 4,000,000 square units against the screen's 2,073,600, so the
    // list cannot fit without scrolling.
    content->addComponent<GridLayoutGroup>()->cellSize = {200, 200};
    content->addComponent<ContentSizeFitter>();
    scroll->content = Ref<RectTransform>(contentRect);
    for (int i = 0; i < count; ++i) {
        GameObject* cell = GameObject::create("level" + std::to_string(i), &content->transform());
        cell->addComponent<Image>();
        GameObject* label = GameObject::create("label", &cell->transform());
        auto* rt = label->addComponent<RectTransform>();
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        auto* text = label->addComponent<Text>();
        // Names count from 0 and labels from 1, so level0 shows 1, and no two labels share a text.
        text->text = std::to_string(i + 1);
        text->alignment = TextAnchor::MiddleCenter;
    }
}

// Layout and draw items for the whole list, once the label textures are cached.
void BM_UiDrawLevelList(benchmark::State& state) {
    Runtime runtime;
    buildLevelList(int(state.range(0)));
    NullBackend backend;
    UiSystem ui;
    DrawList list;
    for (auto _ : state) {
        // Without this the items of earlier iterations would pile up and the items counter would
        // not describe one pass.
        list.clear();
        ui.addDrawItems(list, backend);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = double(list.items().size());
}

// One hit test over the same screen (what a tap and isPointerOverGameObject cost).
void BM_UiRaycastLevelList(benchmark::State& state) {
    Runtime runtime;
    buildLevelList(int(state.range(0)));
    // The point is the middle of the 1080x1920 screen.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::raycast({540, 960}));
}

}  // namespace

BENCHMARK(BM_UiDrawLevelList)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRaycastLevelList)->Arg(100)->Unit(benchmark::kMicrosecond);
