#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

using namespace douse;
using namespace douse::test;

namespace {

class ImageTest : public UiTest {
protected:
    // A 100x100 sprite at (100, 0) of a 400x200 texture, with a 10-pixel border all round.
    SpritePtr makeSprite(float ppu = 100) {
        auto texture = std::make_shared<Texture>();
        texture->width = 400;
        texture->height = 200;
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->x = 100;
        s->width = 100;
        s->height = 100;
        s->pixelsPerUnit = ppu;
        s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 10;
        return s;
    }
    const std::vector<DrawItem>& draw() {
        list.clear();
        ui.addDrawItems(list, backend);
        list.sort();
        return list.items();
    }
    // Triangle area covered, output pixels.
    static float area(const DrawItem& item) {
        float total = 0;
        for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
            Vec2 a = item.vertices[item.indices[i]].position, b = item.vertices[item.indices[i + 1]].position,
                 c = item.vertices[item.indices[i + 2]].position;
            total += std::abs(Vec2::cross(b - a, c - a)) * 0.5f;
        }
        return total;
    }
    static Vec2 minCorner(const DrawItem& item) {
        Vec2 m{1e9f, 1e9f};
        for (auto& v : item.vertices) m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y)};
        return m;
    }
    static Vec2 maxCorner(const DrawItem& item) {
        Vec2 m{-1e9f, -1e9f};
        for (auto& v : item.vertices) m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y)};
        return m;
    }

    FakeRenderBackend backend;
    UiSystem ui;
    DrawList list;
};

}  // namespace

TEST_F(ImageTest, SimpleImageIsAQuadInPixelsOnTheCanvasLayer) {
    GameObject* root = canvas("Canvas", 3);
    Image* img = image(root, "img", {100, 200}, {200, 100});
    img->sprite = makeSprite();
    img->color = {1, 0, 0, 0.5f};
    const auto& items = draw();
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = items[0];
    EXPECT_EQ(item.order.layer, 1);
    EXPECT_EQ(item.order.sortingOrder, 3);
    EXPECT_EQ(item.texture, img->sprite->texture.get());
    EXPECT_EQ(item.source, "Canvas/img");
    // Centre (640, 1160) from the bottom: top-left pixels (540, 710)..(740, 810).
    EXPECT_EQ(minCorner(item), (Vec2{540, 710}));
    EXPECT_EQ(maxCorner(item), (Vec2{740, 810}));
    EXPECT_EQ(item.vertices[0].color, img->color);
    // The sprite's part of the texture: u 0.25..0.5, v 0..0.5, lower-left vertex first.
    EXPECT_EQ(item.vertices[0].uv, (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(item.vertices[2].uv, (Vec2{0.5f, 0.0f}));
}

TEST_F(ImageTest, SlicedKeepsCornersAtBorderSize) {
    GameObject* root = canvas("Canvas");
    Image* img = image(root, "panel", {0, 0}, {300, 200});
    img->sprite = makeSprite();
    img->type = Image::Type::Sliced;
    const auto& items = draw();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].vertices.size(), 9u * 4);
    // First quad: the lower-left corner, 10x10 pixels.
    const auto& v = items[0].vertices;
    EXPECT_EQ(v[0].position, (Vec2{390, 1060}));
    EXPECT_EQ(v[2].position, (Vec2{400, 1050}));
    EXPECT_NEAR(area(items[0]), 300 * 200, 0.5f);
    // Smaller than its borders: corners shrink and nothing folds over.
    img->rectTransform()->setSizeDelta({10, 10});
    EXPECT_NEAR(area(draw()[0]), 100, 0.01f);
}

// At fractional sizes and positions (a fractional canvas scale) the slices still meet on whole
// output pixels, so no hairline shows between them; the image stays where it was to the pixel.
TEST_F(ImageTest, SlicesMeetOnWholeOutputPixels) {
    GameObject* root = canvas("Canvas");
    Image* img = image(root, "panel", {0.35f, -0.45f}, {300.4f, 200.6f});
    img->sprite = makeSprite(33.3f);  // a border of 10 sprite pixels is 30.03 canvas units
    img->type = Image::Type::Sliced;
    for (float fill : {1.0f, 0.37f}) {
        if (fill < 1) {
            img->type = Image::Type::Filled;
            img->fillAmount = fill;
        }
        const DrawItem& item = draw()[0];
        ASSERT_EQ(item.vertices.size(), 9u * 4) << fill;
        for (const Vertex& v : item.vertices) {
            EXPECT_NEAR(v.position.x, std::round(v.position.x), 1e-3f) << fill;
            EXPECT_NEAR(v.position.y, std::round(v.position.y), 1e-3f) << fill;
        }
        // The unsnapped rect spans x 390.15..690.55 (filled: ..501.3), y 860.15..1060.75:
        // rounding keeps the pixels whose centres it covers.
        EXPECT_NEAR(minCorner(item).x, 390, 1e-3f) << fill;
        EXPECT_NEAR(maxCorner(item).x, fill < 1 ? 501 : 691, 1e-3f) << fill;
        EXPECT_NEAR(minCorner(item).y, 860, 1e-3f) << fill;
        EXPECT_NEAR(maxCorner(item).y, 1061, 1e-3f) << fill;
    }
}

TEST_F(ImageTest, FilledShowsThePartByMethodAndOrigin) {
    GameObject* root = canvas("Canvas");
    Image* img = image(root, "bar", {0, 0}, {400, 100});
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    const DrawItem& fromLeft = draw()[0];
    EXPECT_EQ(minCorner(fromLeft), (Vec2{340, 910}));
    EXPECT_EQ(maxCorner(fromLeft), (Vec2{440, 1010}));
    img->fillOrigin = Image::Right;
    EXPECT_EQ(minCorner(draw()[0]), (Vec2{640, 910}));

    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = Image::Bottom;
    const DrawItem& fromBottom = draw()[0];
    EXPECT_EQ(minCorner(fromBottom), (Vec2{340, 985}));
    EXPECT_EQ(maxCorner(fromBottom), (Vec2{740, 1010}));

    img->fillMethod = Image::FillMethod::Radial360;
    img->rectTransform()->setSizeDelta({200, 200});
    // In a square every eighth of a turn from an edge's middle covers an eighth of the area.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f}) {
        img->fillAmount = amount;
        EXPECT_NEAR(area(draw()[0]), 200 * 200 * amount, 1.0f) << amount;
    }
    // A quarter from the top, clockwise: the upper-right quadrant.
    img->fillOrigin = Image::RadialTop;
    img->fillAmount = 0.25f;
    const DrawItem& quarter = draw()[0];
    EXPECT_NEAR(area(quarter), 100 * 100, 0.5f);
    EXPECT_EQ(minCorner(quarter), (Vec2{540, 860}));
    EXPECT_EQ(maxCorner(quarter), (Vec2{640, 960}));
    img->fillAmount = 0;
    EXPECT_TRUE(draw().empty());
}

TEST_F(ImageTest, FilledBarWithABorderKeepsItsEndsAtEveryAmount) {
    GameObject* root = canvas("Canvas");
    Image* img = image(root, "bar", {0, 0}, {400, 100});
    img->sprite = makeSprite();
    img->type = Image::Type::Filled;
    struct Case {
        float amount;
        int fillOrigin;
        Vec2 min, max;  // output pixels of the drawn part
    };
    // The rect spans x 340..740, y 910..1010; the 10-pixel ends are whole in every case.
    for (const Case& c : {Case{0.5f, Image::Left, {340, 910}, {540, 1010}},
                          Case{0.25f, Image::Right, {640, 910}, {740, 1010}},
                          Case{1.0f, Image::Left, {340, 910}, {740, 1010}}}) {
        img->fillAmount = c.amount;
        img->fillOrigin = c.fillOrigin;
        const DrawItem& item = draw()[0];
        EXPECT_EQ(item.vertices.size(), 9u * 4) << c.amount;
        EXPECT_EQ(minCorner(item), c.min) << c.amount;
        EXPECT_EQ(maxCorner(item), c.max) << c.amount;
        // The left end keeps the sprite's border: its first column is 10 pixels wide and
        // maps the border's part of the texture.
        EXPECT_EQ(item.vertices[2].position.x - item.vertices[0].position.x, 10) << c.amount;
        EXPECT_FLOAT_EQ(item.vertices[2].uv.x, 0.25f + 10.0f / 400) << c.amount;
    }
    img->fillAmount = 0;
    EXPECT_TRUE(draw().empty());
}

// Bars fill the way the language reads: from the right in Arabic, plain and bordered alike;
// vertical and radial fills keep their origin.
TEST_F(ImageTest, HorizontalFillsStartAtTheRightInARightToLeftLanguage) {
    GameObject* root = canvas("Canvas");
    Image* img = image(root, "bar", {0, 0}, {400, 100});
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    struct Case {
        const char* language;
        bool bordered;
        int fillOrigin;
        float minX, maxX;  // output pixels of the drawn part; the rect spans x 340..740
    };
    for (const Case& c : {Case{"English", false, Image::Left, 340, 440}, Case{"Arabic", false, Image::Left, 640, 740},
                          Case{"Arabic", false, Image::Right, 340, 440}, Case{"Arabic", true, Image::Left, 640, 740},
                          Case{"English", true, Image::Left, 340, 440}}) {
        FontLibrary::setLanguage(c.language);
        img->sprite = c.bordered ? makeSprite() : nullptr;
        img->fillOrigin = c.fillOrigin;
        const DrawItem& item = draw()[0];
        EXPECT_EQ(minCorner(item).x, c.minX) << c.language << " bordered " << c.bordered << " origin " << c.fillOrigin;
        EXPECT_EQ(maxCorner(item).x, c.maxX) << c.language << " bordered " << c.bordered << " origin " << c.fillOrigin;
    }
    FontLibrary::setLanguage("Arabic");
    img->sprite = nullptr;
    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = Image::Bottom;
    EXPECT_EQ(minCorner(draw()[0]), (Vec2{340, 985}));
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = Image::RadialTop;
    img->rectTransform()->setSizeDelta({200, 200});
    EXPECT_EQ(minCorner(draw()[0]), (Vec2{540, 860}));  // the upper-right quadrant, as in English
    FontLibrary::setLanguage("English");
}

TEST_F(ImageTest, NativeSizeAndPreserveAspect) {
    GameObject* root = canvas("Canvas");
    Image* img = image(root, "icon", {0, 0}, {10, 10});
    img->sprite = makeSprite(50);  // 100 pixels at 50 per unit: twice the reference size
    img->rectTransform()->setAnchors({0, 0}, {1, 1});
    img->setNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vec2{200, 200}));
    EXPECT_EQ(img->rectTransform()->anchorMax(), img->rectTransform()->anchorMin());

    auto wide = std::make_shared<Sprite>(*makeSprite());
    wide->height = 50;
    img->sprite = wide;
    img->preserveAspect = true;
    img->rectTransform()->setAnchors({.5f, .5f}, {.5f, .5f});
    img->rectTransform()->setSizeDelta({100, 100});
    const DrawItem& item = draw()[0];
    EXPECT_EQ(minCorner(item), (Vec2{490, 935}));
    EXPECT_EQ(maxCorner(item), (Vec2{590, 985}));
}

TEST_F(ImageTest, GroupsFadeCanvasesSortAndViewportsClip) {
    GameObject* over = canvas("Over", 2);
    GameObject* under = canvas("Under", 1);
    Image* top = image(over, "top", {0, 0}, {100, 100});
    Image* list = image(under, "list", {0, 0}, {400, 400});
    list->gameObject()->addComponent<ScrollRect>();
    Image* item = image(list->gameObject(), "item", {0, 0}, {100, 800});
    over->addComponent<CanvasGroup>()->groupAlpha = 0.5f;
    const auto& items = draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].source, "Under/list");
    EXPECT_EQ(items[1].source, "Under/list/item");
    EXPECT_EQ(items[2].source, "Over/top");
    EXPECT_FLOAT_EQ(items[2].vertices[0].color.a, 0.5f * top->color.a);
    // The item is clipped to the list's rect; the list itself is not.
    EXPECT_EQ(items[0].clipW, 0);
    EXPECT_FLOAT_EQ(items[1].clipX, 340);
    EXPECT_FLOAT_EQ(items[1].clipY, 760);
    EXPECT_FLOAT_EQ(items[1].clipW, 400);
    EXPECT_FLOAT_EQ(items[1].clipH, 400);
    (void)item;
}
