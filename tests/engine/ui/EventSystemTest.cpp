/*
 * Feeds simulated touches to the event system and checks which component hears what: button
 * clicks, pressed looks, drag events on a game component, and a scroll list that takes a press
 * over from the button inside it. The pointer helpers go through step(), which opens an input
 * frame, adds the events and runs one engine frame, so a check right after a helper sees that
 * frame's result. The system under test is a fixture member, registered with the runtime before
 * the first frame and removed before the base teardown. Positions are screen pixels with y
 * upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace douse;
using namespace douse::test;

namespace {

// A game component listening to everything.
struct Recorder : Component, PointerHandler, DragHandler {
    // Callback names in order of arrival, so a test can compare a whole gesture at once. Nothing
    // clears it between gestures except the test itself.
    std::vector<std::string> events;
    void onPointerDown(PointerEventData&) override { events.push_back("down"); }
    void onPointerUp(PointerEventData&) override { events.push_back("up"); }
    void onPointerClick(PointerEventData&) override { events.push_back("click"); }
    void onBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void onDrag(PointerEventData&) override { events.push_back("drag"); }
    void onEndDrag(PointerEventData&) override { events.push_back("end"); }
};

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The runtime is handed a pointer to a fixture member, so TearDown has to take it out
        // again before the fixture dies.
        runtime.addSystem(&events);
    }
    void TearDown() override {
        runtime.removeSystem(&events);
        UiTest::TearDown();
    }

    // One frame with the given pointer events.
    void down(Vec2 p) { step([&] { Input::pointerDown(p); }); }
    void move(Vec2 p) { step([&] { Input::pointerMove(p); }); }
    void up(Vec2 p) { step([&] { Input::pointerUp(p); }); }
    // A quick click: press and release arrive in one frame, and the release shows in the next.
    void tap(Vec2 p) {
        step([&] {
            Input::pointerDown(p);
            Input::pointerUp(p);
        });
        // Without this empty frame a check right after tap() would run before the release had been
        // handled.
        step([] {});
    }
    template <class F>
    void step(F feed) {
        Input::beginFrame();
        feed();
        frame();
    }

    // Makes a 200x100 image with a button on it; at {0, 0} on the canvas it covers x 440..640, y
    // 910..1010. The listener keeps the clicks pointer, so the counter must stay alive as long as
    // the button can be clicked.
    Button* button(GameObject* parent, const std::string& name, Vec2 centre, int* clicks) {
        Image* img = image(parent, name, centre, {200, 100});
        auto* b = img->gameObject()->addComponent<Button>();
        b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }

    EventSystem events;
    static constexpr Vec2 kCentre{540, 960};
};

}  // namespace

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameElementWithoutADrag) {
    GameObject* root = canvas("Canvas");
    int clicks = 0, otherClicks = 0;
    button(root, "ok", {0, 0}, &clicks);
    // Covers y 1210..1310, clear of "ok", so a point 300 above the centre hits this button alone.
    button(root, "other", {0, 300}, &otherClicks);

    tap(kCentre);
    EXPECT_EQ(clicks, 1) << "down and up in one frame";

    down(kCentre);
    move(kCentre + Vec2{6, 0});  // a wobble under the threshold
    up(kCentre + Vec2{6, 0});
    EXPECT_EQ(clicks, 2);

    // Press and release share one position here, so comparing the two would wrongly give a click;
    // the drag in between has to be remembered.
    down(kCentre);
    move(kCentre + Vec2{40, 0});
    move(kCentre);
    up(kCentre);
    EXPECT_EQ(clicks, 2) << "moved past the threshold and back";

    down(kCentre);
    up(kCentre + Vec2{0, 300});
    EXPECT_EQ(clicks, 2) << "released over another button";
    EXPECT_EQ(otherClicks, 0);

    down(kCentre + Vec2{0, 300});
    up(kCentre);
    EXPECT_EQ(clicks, 2) << "pressed elsewhere";
}

TEST_F(EventSystemTest, ClicksOnALabelReachTheButtonBelowIt) {
    GameObject* root = canvas("Canvas");
    int clicks = 0;
    Button* b = button(root, "ok", {0, 0}, &clicks);
    auto* label = GameObject::create("label", &b->transform())->addComponent<Text>();
    label->text = "OK";
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The topmost hit is the label, which has no click handler of its own, so the click must have
    // been passed up to its parent.
    EXPECT_EQ(EventSystem::raycast(kCentre), label->gameObject());
}

TEST_F(EventSystemTest, NonInteractableButtonsAndGroupsIgnoreClicks) {
    GameObject* root = canvas("Canvas");
    int clicks = 0;
    Button* b = button(root, "ok", {0, 0}, &clicks);
    b->interactable = false;
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->targetGraphic->transitionTint, b->disabledColor);
    b->interactable = true;
    // The group sits on the canvas root and the button's own flag is on again, so the ancestor
    // alone blocks the next tap.
    auto* group = root->addComponent<CanvasGroup>();
    group->interactable = false;
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // Still a UI element under the pointer even when it ignores clicks (taps must not fall through).
    b->interactable = false;
    EXPECT_TRUE(EventSystem::isPointerOverGameObject());
}

TEST_F(EventSystemTest, ListenersCanBeRemovedAndThePressedLookShowsWhileHeld) {
    GameObject* root = canvas("Canvas");
    int clicks = 0, second = 0;
    Button* b = button(root, "ok", {0, 0}, &clicks);
    // The id removes just this listener; the one added by button() stays, hence two clicks against
    // one below.
    int id = b->onClick.addListener([&] { ++second; });
    tap(kCentre);
    b->onClick.removeListener(id);
    tap(kCentre);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 1);

    down(kCentre);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->targetGraphic->transitionTint, b->pressedColor);
    up(kCentre);
    // No further frame runs before this check, so the look must be restored in the frame of the
    // release itself.
    EXPECT_EQ(b->targetGraphic->transitionTint, b->normalColor);

    b->transition = Button::Transition::Scale;
    down(kCentre);
    EXPECT_EQ(b->targetGraphic->rectTransform()->displayScale, (Vec2{b->pressedScale, b->pressedScale}));
    up(kCentre);
    EXPECT_EQ(b->targetGraphic->rectTransform()->displayScale, (Vec2{1, 1}));
}

TEST_F(EventSystemTest, GameComponentsGetPressClickAndDragEventsInOrder) {
    GameObject* root = canvas("Canvas");
    Image* pad = image(root, "pad", {0, 0}, {400, 400});
    auto* recorder = pad->gameObject()->addComponent<Recorder>();
    tap(kCentre);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up", "click"}));
    recorder->events.clear();
    down(kCentre);
    // The 5-pixel move is under the threshold and stays silent. Past it, "begin" comes before the
    // first "drag", and the release sends "up" before "end", without a "click".
    move(kCentre + Vec2{5, 0});
    move(kCentre + Vec2{20, 0});
    move(kCentre + Vec2{30, 0});
    up(kCentre + Vec2{30, 0});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(EventSystemTest, DraggingAButtonInAListScrollsTheListAndDoesNotClick) {
    GameObject* root = canvas("Canvas");
    Image* list = image(root, "list", {0, 0}, {400, 600});
    auto* scroll = list->gameObject()->addComponent<ScrollRect>();
    // As wide as the list and 1500 high in a 600-high window, with its top edge at the list's top,
    // which leaves 900 to scroll.
    RectTransform* content = rectChild(list->gameObject(), "content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1500});
    scroll->content = Ref<RectTransform>(content);
    int clicks = 0;
    Button* b = button(content->gameObject(), "item", {0, 0}, &clicks);
    // button() places the item at the content's middle, 750 below the top and outside the window.
    // Anchored to the top instead, its centre is 100 below the edge and can be touched.
    b->targetGraphic->rectTransform()->setAnchors({.5f, 1}, {.5f, 1});
    b->targetGraphic->rectTransform()->setAnchoredPosition({0, -100});
    // Read once, before the drag: (540, 1160). The moves below are relative to this fixed point,
    // not to the item, which scrolls away with the content.
    Vec2 onItem = EventSystem::screenCenterOf(*b->gameObject());

    down(onItem);
    EXPECT_TRUE(b->isPressed());
    for (int i = 1; i <= 10; ++i) move(onItem + Vec2{0, 20.0f * i});
    EXPECT_FALSE(b->isPressed()) << "the list took the press over";
    up(onItem + Vec2{0, 200});
    EXPECT_EQ(clicks, 0);
    // The pointer travelled 200; the lower bound allows the content to follow by somewhat less.
    EXPECT_GT(content->anchoredPosition().y, 150.0f);
    EXPECT_TRUE(events.pressedObject() == nullptr);

    // A plain tap on the item still clicks once the list is back at the top.
    for (int i = 0; i < 60; ++i) frame();
    // Set after the idle frames, so that motion left over from the drag does not carry the list
    // off again.
    scroll->setVerticalNormalizedPosition(1);
    tap(EventSystem::screenCenterOf(*b->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADestroyedHandlerMidGestureIsForgotten) {
    GameObject* root = canvas("Canvas");
    int clicks = 0;
    Button* b = button(root, "ok", {0, 0}, &clicks);
    down(kCentre);
    // The button goes while it is held, and the frame after lets that take effect before the
    // release arrives. From here on the test uses the counter and the system, not b.
    GameObject::destroy(b->gameObject());
    frame();
    up(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events.pressedObject(), nullptr);
}
