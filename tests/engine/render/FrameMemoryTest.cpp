/*
 * Checks how a remembered frame is compared with the next one: the answer is none, some or whole,
 * and for some a list of damage rectangles says which pixels to redraw. Frames are plain DrawItem
 * lists built by quad, so no renderer is needed. A test calls remember first, then compare, and
 * judges the rectangles with covers, touches and area. Items point at the fixture's textures
 * instead of owning them, so raising a texture's version alters the old and the new list alike.
 * The last test checks drawnBounds, the pixel rectangle of a single item, by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/FrameMemory.h"

using namespace douse;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// An axis-aligned quad from (x, y) of size w x h, in one colour.
DrawItem quad(float x, float y, float w, float h, const Texture* texture = nullptr, Color color = Color::white()) {
    DrawItem item;
    item.texture = texture;
    // Corners run bottom left, bottom right, top right, top left with y pointing down, so
    // vertices[3] is the item's (x, y); the scattered-changes test reads it back from there.
    item.vertices = {{{x, y + h}, color, {0, 1}}, {{x + w, y + h}, color, {1, 1}}, {{x + w, y}, color, {1, 0}},
                     {{x, y}, color, {0, 0}}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

// Goes pixel by pixel because r may be covered by several rectangles together with none holding it
// whole. An empty r counts as covered.
bool covers(const std::vector<PixelRect>& damage, const PixelRect& r) {
    // Every pixel of r in some rectangle of the damage.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            bool in = false;
            for (const PixelRect& d : damage) in = in || (x >= d.x && x < d.x + d.w && y >= d.y && y < d.y + d.h);
            if (!in) return false;
        }
    return true;
}

// The opposite check to covers: one overlapping rectangle is enough, so a kept region fails even
// if only its edge is damaged.
bool touches(const std::vector<PixelRect>& damage, const PixelRect& r) {
    for (const PixelRect& d : damage)
        if (intersects(d, r)) return true;
    return false;
}

int64_t area(const std::vector<PixelRect>& damage) {
    int64_t sum = 0;
    // Widened before multiplying so the product is computed in 64 bits. Overlapping rectangles
    // count twice, so the sum is never less than the pixels really covered.
    for (const PixelRect& d : damage) sum += int64_t(d.w) * d.h;
    return sum;
}

// A frame on screen: a full-view background, a textured sprite, a tinted square and a clipped
// strip (a scroll list's row); each case changes it and says what must be redrawn and what not.
class FrameMemoryTest : public ::testing::Test {
protected:
    FrameMemoryTest() {
        frame = {quad(0, 0, kWidth, kHeight), quad(100, 100, 50, 50, &picture), quad(300, 300, 40, 40, nullptr, Color{1, 0, 0, 1}),
                 quad(0, 600, 540, 100, &other)};
        // The quad spans y 600 to 700 over the full width, but the clip leaves x 20 to 220 and y
        // 620 to 660, which is the strip the cases expect.
        frame[3].clipX = 20, frame[3].clipY = 620, frame[3].clipW = 200, frame[3].clipH = 40;
    }
    // Uses a new memory for each call, so calls don't influence each other. The old side is the
    // frame member as it stands, which lets a test replace frame first; the rectangles end up in
    // damage.
    FrameMemory::Change compareTo(const std::vector<DrawItem>& next, Color clear = Color::black(), int w = kWidth,
                                  int h = kHeight) {
        FrameMemory memory;
        memory.remember(frame, Color::black(), kWidth, kHeight);
        return memory.compare(next, clear, w, h, damage);
    }

    // Declared before frame, so the textures are destroyed after the items that point at them.
    Texture picture{1, 64, 64, "picture"};
    Texture other{2, 64, 64, "other"};
    std::vector<DrawItem> frame;
    std::vector<PixelRect> damage;
};

TEST_F(FrameMemoryTest, DamageCoversWhatChangedAndLeavesTheRest) {
    const PixelRect sprite{100, 100, 50, 50}, square{300, 300, 40, 40}, strip{20, 620, 200, 40};
    struct Case {
        std::string what;
        // Edits a copy of the frame. The texture version case ignores its argument and changes the
        // shared picture through this.
        std::function<void(std::vector<DrawItem>&)> change;
        std::vector<PixelRect> redrawn;  // must be inside the damage
        std::vector<PixelRect> kept;     // must be outside it
    };
    // Kept regions stop a few pixels short of the changed ones, because bounds may be a pixel
    // wider than the item. For the strip, which ends at y 660, the kept part below begins at 665
    // and the one above ends at 615.
    const std::vector<Case> cases = {
        {"a moved sprite: where it was and where it is", [](auto& f) { f[1] = quad(110, 104, 50, 50, f[1].texture); },
         {sprite, {110, 104, 50, 50}}, {square, strip}},
        {"a recoloured square", [](auto& f) { f[2] = quad(300, 300, 40, 40, nullptr, Color{0, 1, 0, 1}); }, {square},
         {sprite, strip}},
        {"new pixels in the sprite's texture (a video's next picture)", [this](auto&) { ++picture.version; }, {sprite},
         {square, strip}},
        {"another texture", [this](auto& f) { f[1].texture = &other; }, {sprite}, {square, strip}},
        {"an item added on top: only where it draws", [](auto& f) { f.push_back(quad(400, 50, 30, 30)); },
         {{400, 50, 30, 30}}, {sprite, square, strip}},
        {"an item gone from the middle: only where it was", [](auto& f) { f.erase(f.begin() + 2); }, {square},
         {sprite, strip}},
        {"two items swapped in order", [](auto& f) { std::swap(f[1], f[2]); }, {sprite, square}, {strip}},
        {"a wider clip: the strip as it was clipped and as it is", [](auto& f) { f[3].clipW = 300; },
         {strip, {20, 620, 300, 40}}, {sprite, square, {0, 600, 540, 15}, {0, 665, 540, 35}}},
        {"a clipped strip stretched: only inside its clip",
         [](auto& f) {
             // Only the bottom corners, at y 700, pass the test and move to 720; the top ones stay
             // at 600. Both lie outside the clip, so the picture is stretched while the visible
             // rectangle stays the same.
             for (Vertex& v : f[3].vertices) v.position.y += (v.position.y > 650 ? 20 : 0);
         },
         {strip}, {sprite, square, {0, 0, 540, 615}, {0, 665, 540, 295}}},
        {"an item added off screen: nothing", [](auto& f) { f.push_back(quad(-80, 10, 20, 20)); },
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The video case raises the version, so it is reset for the cases after it to start alike.
        picture.version = 0;
        FrameMemory memory;
        memory.remember(frame, Color::black(), kWidth, kHeight);
        // Copied after remember, so the edit reaches the new list only; a version raised in change
        // must be noticed against what the memory noted earlier.
        std::vector<DrawItem> next = frame;
        c.change(next);
        const FrameMemory::Change change = memory.compare(next, Color::black(), kWidth, kHeight, damage);
        // An empty redrawn list marks a case where nothing visible changes, so there is no damage
        // to inspect.
        if (c.redrawn.empty()) {
            EXPECT_EQ(change, FrameMemory::Change::none);
            continue;
        }
        ASSERT_EQ(change, FrameMemory::Change::some);
        EXPECT_LE(damage.size(), size_t(FrameMemory::kMaxDamageRects));
        for (const PixelRect& r : c.redrawn) EXPECT_TRUE(covers(damage, r)) << r.x << " " << r.y << " " << r.w << "x" << r.h;
        for (const PixelRect& r : c.kept) EXPECT_FALSE(touches(damage, r)) << r.x << " " << r.y << " " << r.w << "x" << r.h;
    }
}

TEST_F(FrameMemoryTest, TheSameFrameIsNoChangeAndAnotherClearSizeOrAForgottenFrameIsWhole) {
    EXPECT_EQ(compareTo(frame), FrameMemory::Change::none);
    EXPECT_EQ(compareTo(frame, Color::white()), FrameMemory::Change::whole);
    EXPECT_EQ(compareTo(frame, Color::black(), kWidth, kHeight + 1), FrameMemory::Change::whole);
    FrameMemory memory;
    memory.remember(frame, Color::black(), kWidth, kHeight);
    memory.forget();
    EXPECT_EQ(memory.compare(frame, Color::black(), kWidth, kHeight, damage), FrameMemory::Change::whole);
    // Most of the screen changed: one pass over all of it.
    std::vector<DrawItem> next = frame;
    // The background fills the view, so recolouring it dirties every pixel. A whole answer comes
    // with no rectangles, so callers must look at the returned value and not at damage alone.
    next[0] = quad(0, 0, kWidth, kHeight, nullptr, Color{0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(compareTo(next), FrameMemory::Change::whole);
    EXPECT_TRUE(damage.empty());
}

TEST_F(FrameMemoryTest, ScatteredChangesStayAFewRectanglesAroundThem) {
    std::vector<DrawItem> before, after;
    for (int i = 0; i < 40; ++i) {
        // Five columns 100 apart and eight rows 110 apart: i = 7 gives column 2, row 1, so (210,
        // 120). Each square then moves by (2, 1), less than its size, so old and new places
        // overlap.
        const float x = float(i % 5) * 100 + 10, y = float(i / 5) * 110 + 10;
        before.push_back(quad(x, y, 8, 8));
        after.push_back(quad(x + 2, y + 1, 8, 8));
    }
    frame = before;
    ASSERT_EQ(compareTo(after), FrameMemory::Change::some);
    EXPECT_LE(damage.size(), size_t(FrameMemory::kMaxDamageRects));
    for (const DrawItem& item : after)
        EXPECT_TRUE(covers(damage, {int(item.vertices[3].position.x), int(item.vertices[3].position.y), 8, 8}));
    // Three quarters of the view is 388800 of 518400 pixels; merging rectangles to stay within the
    // limit must not grow them to nearly the whole screen.
    EXPECT_LT(area(damage), int64_t(kWidth) * kHeight * 3 / 4);
    // Two changes far apart are two small rectangles, not one spanning the screen.
    frame = {quad(10, 10, 20, 20), quad(500, 900, 20, 20)};
    // Old and new places together take 22x20 pixels per square, 440 each, so 2000 leaves room for
    // margins. One rectangle around both would be 512x910.
    ASSERT_EQ(compareTo({quad(12, 10, 20, 20), quad(502, 900, 20, 20)}), FrameMemory::Change::some);
    EXPECT_EQ(damage.size(), 2u);
    EXPECT_LT(area(damage), 2000);
}

// A backend that draws every item at whole pixels: its form is the rounded corners.
class WholePixels : public RenderBackend {
public:
    TexturePtr createTexture(const uint8_t*, int, int, std::string) override { return nullptr; }
    int outputWidth() const override { return kWidth; }
    int outputHeight() const override { return kHeight; }
    void beginFrame(Color) override {}
    void draw(const std::vector<DrawItem>&) override {}
    void endFrame() override {}
    // The form holds the low byte of each rounded coordinate: 100.2 gives 100, 100.7 gives 101,
    // and 600 gives 88. Colour and texture are left out, so a change in either has to be noticed
    // by other means.
    bool drawnForm(const DrawItem& item, std::vector<uint8_t>& form) const override {
        form.clear();
        for (const Vertex& v : item.vertices)
            for (float c : {v.position.x, v.position.y}) form.push_back(static_cast<uint8_t>(std::lround(c) & 0xff));
        return true;
    }
};

TEST_F(FrameMemoryTest, AMoveThatLandsOnTheSamePixelsIsNoChangeWhereTheBackendSaysSo) {
    WholePixels backend;
    FrameMemory memory;
    memory.remember(frame, Color::black(), kWidth, kHeight, &backend);
    std::vector<DrawItem> next = frame;
    // The corners round to 100 and 150 just as in the remembered frame, so both forms are equal
    // although the vertices differ.
    next[1] = quad(100.2f, 100.1f, 50, 50, &picture);
    EXPECT_EQ(memory.compare(next, Color::black(), kWidth, kHeight, damage, &backend), FrameMemory::Change::none);
    EXPECT_EQ(memory.compare(next, Color::black(), kWidth, kHeight, damage), FrameMemory::Change::some)
        << "by the vertices alone";
    next[1] = quad(100.7f, 100.1f, 50, 50, &picture);
    EXPECT_EQ(memory.compare(next, Color::black(), kWidth, kHeight, damage, &backend), FrameMemory::Change::some);
    next[1] = quad(100.2f, 100.1f, 50, 50, &picture);
    // The position again rounds to the old pixels, so the version is the only thing left to tell
    // the frames apart.
    ++picture.version;
    EXPECT_EQ(memory.compare(next, Color::black(), kWidth, kHeight, damage, &backend), FrameMemory::Change::some)
        << "the same form with new pixels";
}

TEST(DrawnBoundsTest, KeepToTheViewAndTheClipAndSurviveNonsense) {
    const PixelRect view{0, 0, kWidth, kHeight};
    // From 10.5 to 20.5 rounds outward to 10 and 21, and one more pixel each way gives 9 to 22,
    // hence width 13.
    EXPECT_EQ(drawnBounds(quad(10.5f, 20.25f, 10, 10), view), (PixelRect{9, 19, 13, 13})) << "a pixel wider each way";
    EXPECT_EQ(drawnBounds(quad(-100, -100, 50, 50), view).w, 0) << "off screen";
    DrawItem clipped = quad(0, 0, 100, 100);
    // The clip ends at x 30.5, rounded up to 31, so the width is 21. It cuts off the quad's extra
    // pixel, and no margin is added around the clip itself.
    clipped.clipX = 10, clipped.clipY = 10, clipped.clipW = 20.5f, clipped.clipH = 20;
    EXPECT_EQ(drawnBounds(clipped, view), (PixelRect{10, 10, 21, 20}));
    DrawItem nonsense = quad(0, 0, 10, 10);
    // NaN has no order and 1e30 doesn't fit an int, so no rectangle can be worked out; the
    // expected answer is the full view, which redraws too much rather than too little.
    nonsense.vertices[0].position.x = std::numeric_limits<float>::quiet_NaN();
    nonsense.vertices[1].position.y = 1e30f;
    EXPECT_EQ(drawnBounds(nonsense, view), view) << "anywhere";
    EXPECT_EQ(drawnBounds(DrawItem{}, view).w, 0) << "nothing to draw";
}

}  // namespace
