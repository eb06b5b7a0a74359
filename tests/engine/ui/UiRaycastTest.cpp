/*
 * Checks which object a pointer position hits when canvases, siblings, groups and scroll views
 * overlap. Tests stack images around the centre of the screen, change one property at a time and
 * ask EventSystem::raycast, or raycastUi for the full list of hits from the top down. No frame is
 * run in between: the answers follow from the current state of the scene, so a change counts at
 * the very next query. Positions are screen pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"

using namespace douse;
using namespace douse::test;

namespace {

class UiRaycastTest : public UiTest {
protected:
    static constexpr Vec2 kCentre{540, 960};
    GameObject* hitAt(Vec2 p = kCentre) { return EventSystem::raycast(p); }
};

}  // namespace

TEST_F(UiRaycastTest, HigherSortingOrderCanvasIsOnTop) {
    // The higher canvas is created first, so creation order alone would put the other one on top.
    GameObject* high = canvas("High", 5);
    GameObject* low = canvas("Low", 0);
    Image* top = image(high, "top", {0, 0}, {300, 300});
    Image* bottom = image(low, "bottom", {0, 0}, {600, 600});
    EXPECT_EQ(hitAt(), top->gameObject());
    // Outside the top image only the lower canvas is hit.
    EXPECT_EQ(hitAt({540 + 250, 960}), bottom->gameObject());
    low->getComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(hitAt(), bottom->gameObject());
    // The order of all hits, top first.
    auto hits = raycastUi(kCentre);
    // A raycast for all hits also returns what is covered, here with the lower canvas first since
    // its order is now 10.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].object, top->gameObject());
}

TEST_F(UiRaycastTest, LaterSiblingsAreOnTopAndChildrenOverParents) {
    GameObject* root = canvas("Canvas");
    Image* first = image(root, "first", {0, 0}, {300, 300});
    Image* second = image(root, "second", {0, 0}, {300, 300});
    Image* child = image(first->gameObject(), "child", {0, 0}, {100, 100});
    // A whole subtree is ordered by its place among the siblings: the child is over its parent but
    // still under the parent's later sibling.
    EXPECT_EQ(hitAt(), second->gameObject());
    second->transform().setAsFirstSibling();
    EXPECT_EQ(hitAt(), child->gameObject());
    // x = 640 is outside the child, which spans 490..590, but still inside its parent.
    EXPECT_EQ(hitAt({540 + 100, 960}), first->gameObject());
}

TEST_F(UiRaycastTest, NonTargetsInactiveObjectsAndNonBlockingGroupsLetThePointerThrough) {
    GameObject* root = canvas("Canvas");
    Image* back = image(root, "back", {0, 0}, {600, 600});
    Image* front = image(root, "front", {0, 0}, {300, 300});
    EXPECT_EQ(hitAt(), front->gameObject());

    // Each switch is turned back on before the next is tried, so that a passing check can have
    // only one cause.
    front->raycastTarget = false;
    EXPECT_EQ(hitAt(), back->gameObject());
    front->raycastTarget = true;

    front->gameObject()->setActive(false);
    EXPECT_EQ(hitAt(), back->gameObject());
    front->gameObject()->setActive(true);

    front->setEnabled(false);
    EXPECT_EQ(hitAt(), back->gameObject());
    front->setEnabled(true);

    auto* group = front->gameObject()->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(hitAt(), back->gameObject());
    // A group deeper down cannot turn blocking back on, unless it ignores its parents.
    Image* inner = image(front->gameObject(), "inner", {0, 0}, {50, 50});
    // The new group blocks raycasts by default, but the parent's setting still applies to it.
    inner->gameObject()->addComponent<CanvasGroup>();
    EXPECT_EQ(hitAt(), back->gameObject());
    inner->gameObject()->getComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(hitAt(), inner->gameObject());

    // A disabled canvas removes everything below it, even the group that ignores its parents.
    root->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(hitAt(), nullptr);
}

TEST_F(UiRaycastTest, NestedCanvasWithOverrideSortingHitsAtItsOwnOrder) {
    GameObject* a = canvas("A", 0);
    GameObject* b = canvas("B", 5);
    Image* onB = image(b, "onB", {0, 0}, {400, 400});
    // A popup inside canvas A that must come over canvas B.
    Image* popup = image(a, "popup", {0, 0}, {200, 200});
    EXPECT_EQ(hitAt(), onB->gameObject());
    // A canvas on the popup itself lifts it out of A's order: 9 beats B's 5, while A stays at 0.
    auto* nested = popup->gameObject()->addComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 9;
    EXPECT_EQ(hitAt(), popup->gameObject());
    EXPECT_EQ(nested->effectiveSortingOrder(), 9);
    // The order of 9 is still set but no longer counts, so the popup falls back to A's order and
    // under B.
    nested->overrideSorting = false;
    EXPECT_EQ(hitAt(), onB->gameObject());
}

TEST_F(UiRaycastTest, ScrollViewportClipsHitsOnItsContent) {
    GameObject* root = canvas("Canvas");
    Image* list = image(root, "list", {0, 0}, {400, 400});
    auto* scroll = list->gameObject()->addComponent<ScrollRect>();
    RectTransform* content = rectChild(list->gameObject(), "content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1000});
    scroll->content = Ref<RectTransform>(content);
    // An item just below the visible part of the list (which spans y 760..1160).
    RectTransform* item = rectChild(content->gameObject(), "item", {.5f, 1}, {.5f, 1}, {.5f, .5f}, {0, -450}, {100, 100});
    item->gameObject()->addComponent<Image>();
    // The list does not reach down to 720 either, so nothing is left to hit.
    EXPECT_EQ(hitAt({540, 720}), nullptr) << "on the item, but clipped away";
    EXPECT_EQ(hitAt({540, 780}), list->gameObject()) << "inside the list, above the item";
    // Now centred at 1160 - 300 = 860 and wholly inside the list, where the item is hit before the
    // list behind it.
    item->setAnchoredPosition({0, -300});
    EXPECT_EQ(hitAt({540, 860}), item->gameObject());
}

TEST_F(UiRaycastTest, PointerOverUiAndTheCentreOfAnElement) {
    GameObject* root = canvas("Canvas");
    Image* button = image(root, "button", {200, -500}, {100, 60});
    Text* label = GameObject::create("label", &button->transform())->addComponent<Text>();
    // The label must not catch the pointer meant for the button under it.
    label->raycastTarget = false;
    Vec2 centre = EventSystem::screenCenterOf(*button->gameObject());
    // The offset from the screen's centre: 540 + 200 = 740 and 960 - 500 = 460.
    EXPECT_NEAR(centre.x, 740, 1e-3f);
    EXPECT_NEAR(centre.y, 460, 1e-3f);
    Input::pointerMove(centre);
    EXPECT_TRUE(EventSystem::isPointerOverGameObject());
    // Far from the button, which spans x 690..790 and y 430..490.
    Input::pointerMove({100, 100});
    EXPECT_FALSE(EventSystem::isPointerOverGameObject());
}
