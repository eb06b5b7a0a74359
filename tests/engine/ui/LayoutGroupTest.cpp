/*
 * Checks where layout groups put their children and how a content size fitter resizes a rect.
 * SetUp makes a fresh panel for each test, child() adds rects to it, and a layout pass or a direct
 * fit() then places or sizes them before the results are read. A changed setting, size or text is
 * followed by another pass before the next check, since the results come from the pass.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace douse;
using namespace douse::test;

namespace {

// A 500x1000 panel with its top-left corner at screen (100, 1800).
class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // With both anchors at the canvas's lower left and the pivot at the panel's top left,
        // {100, 1800} is that corner's screen position, and a new height leaves the top edge where
        // it is.
        panel = rectChild(canvas("Canvas"), "panel", {0, 0}, {0, 0}, {0, 1}, {100, 1800}, {500, 1000});
    }
    // Starts centred in the panel, so a child that the group failed to place is easy to tell: a
    // 50x100 one would stay at (225, 450).
    RectTransform* child(const std::string& name, Vec2 size) {
        return rectChild(panel->gameObject(), name, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, size);
    }
    // A child's top-left corner from the panel's top-left corner, y downwards.
    static Vec2 topLeft(RectTransform* rt) {
        // Corner 1 is the upper left. The constants repeat the panel position from SetUp and must
        // change together with it.
        Vec2 tl = rt->worldCorners()[1];
        return {tl.x - 100, 1800 - tl.y};
    }
    static Vec2 size(RectTransform* rt) { return rt->rect().size(); }

    RectTransform* panel = nullptr;
};

}  // namespace

TEST_F(LayoutGroupTest, VerticalStacksChildrenInsideThePadding) {
    auto* group = panel->gameObject()->addComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: the first child lands at (10, 30) and the children become 500 - 10
    // - 20 = 470 wide.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    RectTransform* a = child("a", {50, 100});
    RectTransform* hidden = child("hidden", {50, 999});
    RectTransform* b = child("b", {50, 50});
    RectTransform* c = child("c", {50, 80});
    // An inactive child takes neither height nor spacing: b starts at 30 + 100 + 5 = 135 and c at
    // 135 + 50 + 5 = 190.
    hidden->gameObject()->setActive(false);
    UiSystem::updateLayout();
    EXPECT_EQ(topLeft(a), (Vec2{10, 30}));
    EXPECT_EQ(topLeft(b), (Vec2{10, 135}));
    EXPECT_EQ(topLeft(c), (Vec2{10, 190}));
    EXPECT_EQ(size(c), (Vec2{470, 80}));
    EXPECT_FLOAT_EQ(group->preferredHeight(500), 30 + 100 + 5 + 50 + 5 + 80 + 40);

    group->childControlWidth = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    UiSystem::updateLayout();
    // The 240-high block is centred in the 930-high space inside the padding.
    float top = 30 + (930 - 240) / 2.0f;
    EXPECT_EQ(topLeft(a), (Vec2{10 + (470 - 470) / 2.0f, top}));  // a kept the full width it was given
    // The group no longer sets widths, so this one survives the pass and a is centred at x 10 +
    // 185 = 195. Its height stays 100, which keeps the block 240 high and top at 375.
    a->setSizeDelta({100, 100});
    UiSystem::updateLayout();
    EXPECT_EQ(topLeft(a), (Vec2{10 + (470 - 100) / 2.0f, top}));
}

TEST_F(LayoutGroupTest, GridFillsRowsAndAlignsTheBlock) {
    auto* grid = panel->gameObject()->addComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 20};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(child("cell" + std::to_string(i), {1, 1}));
    UiSystem::updateLayout();
    // Flexible: (500 + 10) / 110 = 4 columns.
    EXPECT_EQ(grid->columnCount(500, 6), 4);
    EXPECT_EQ(topLeft(cells[0]), (Vec2{0, 0}));
    // Columns are 100 + 10 apart, so the fourth cell is at 330. The fifth wraps to the next row,
    // 100 + 20 down.
    EXPECT_EQ(topLeft(cells[3]), (Vec2{330, 0}));
    EXPECT_EQ(topLeft(cells[4]), (Vec2{0, 120}));
    EXPECT_EQ(size(cells[5]), (Vec2{100, 100}));

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding = {0, 0, 15, 0};
    UiSystem::updateLayout();
    // Three columns take 3 * 100 + 2 * 10 = 320 of the 500, leaving 90 on either side. The sixth
    // cell is third in the second row, 2 * 110 = 220 further right.
    float x0 = (500 - 320) / 2.0f;
    EXPECT_EQ(topLeft(cells[0]), (Vec2{x0, 15}));
    EXPECT_EQ(topLeft(cells[5]), (Vec2{x0 + 220, 15 + 120}));
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsTheRectWithTheItems) {
    auto* grid = panel->gameObject()->addComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    panel->gameObject()->addComponent<ContentSizeFitter>();
    for (int i = 0; i < 5; ++i) child("cell" + std::to_string(i), {1, 1});
    UiSystem::updateLayout();
    // Five cells in two columns need three rows, so the panel shrinks from 1000 to 320.
    EXPECT_FLOAT_EQ(panel->rect().height, 3 * 100 + 2 * 10);
    // The top edge stays put (pivot at the top).
    EXPECT_FLOAT_EQ(panel->worldCorners()[1].y, 1800);
}

// A badge grows with its number, keeping the text's inset, and never shrinks below minWidth;
// its pivot edge stays put.
TEST_F(LayoutGroupTest, ContentSizeFitterWidensTheRectToItsText) {
    RectTransform* badge = child("badge", {64, 64});
    badge->setPivot({1, 0.5f});
    auto* fitter = badge->gameObject()->addComponent<ContentSizeFitter>();
    fitter->fitVertical = false;
    fitter->fitHorizontal = true;
    fitter->minWidth = 64;
    // Stretched over the badge but 12 smaller each way, a 6-pixel inset per side. This is the 12
    // added to the text width below.
    RectTransform* label = rectChild(badge->gameObject(), "number", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-12, -12});
    auto* text = label->gameObject()->addComponent<Text>();
    text->fontSize = 34;
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    const float right = badge->worldCorners()[2].x;
    // The short number after the long one makes the badge shrink again, which a fitter that could
    // only grow would fail.
    for (const char* number : {"3", "2147483647", "42"}) {
        text->text = number;
        fitter->fit(1.0f);
        // Rounding up keeps the label at least as wide as its text: a text of 200.4 gives 213, and
        // the label gets 201. A text of 20.3 gives 33, so minWidth wins with 64.
        const float wanted = std::ceil(text->preferredSize(1.0f).x + 12);
        EXPECT_FLOAT_EQ(badge->rect().width, std::max(64.0f, wanted)) << number;
        EXPECT_LE(text->preferredSize(1.0f).x, label->rect().width) << number;
        EXPECT_FLOAT_EQ(badge->worldCorners()[2].x, right) << number;
    }
    text->text = "2147483647";
    fitter->fit(1.0f);
    // The loop compares the badge with the same preferredSize() the text reports, so a text
    // measured far too narrow would pass there; this fixed bound would catch it.
    EXPECT_GT(badge->rect().width, 150);  // ten digits do not fit the disc
}
