/*
 * Drives a ScrollRect with scripted pointer input and checks where its content ends up. A fixture
 * step opens an input frame, feeds one pointer event and runs the runtime for 1/60 s, with the
 * EventSystem registered as a runtime system so that the event reaches the list. Results are read
 * from the content's anchored y: 0 shows the top, 900 the bottom, and a negative value means the
 * content is pulled below its resting place. Screen y grows upwards, so dragging up scrolls
 * towards the end.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

using namespace douse;
using namespace douse::test;

namespace {

// A 400x600 list in the middle of the screen with 1500 units of content: it can scroll 900.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        runtime.addSystem(&events);
        GameObject* root = canvas("Canvas");
        Image* list = image(root, "list", {0, 0}, {400, 600});
        scroll = list->gameObject()->addComponent<ScrollRect>();
        // Anchored along the list's top edge with the pivot at its own top: the width follows the
        // list, the height is the size delta, and y tells how far the content has moved up.
        content = rectChild(list->gameObject(), "content", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1500});
        scroll->content = Ref<RectTransform>(content);
    }
    void TearDown() override {
        // The runtime lives in the base class and outlives events, so its pointer to the system
        // has to go first.
        runtime.removeSystem(&events);
        UiTest::TearDown();
    }

    void step(void (*feed)(Vec2), Vec2 p) {
        Input::beginFrame();
        feed(p);
        frame();
    }
    // Drags from the list's centre by dy screen pixels over the given frames, then lets go.
    void drag(float dy, int frames) {
        Vec2 start{540, 960};
        step(Input::pointerDown, start);
        // The last move already reaches the full dy, so the release adds no motion: drag(300, 5)
        // visits 60, 120, 180, 240 and 300.
        for (int i = 1; i <= frames; ++i) step(Input::pointerMove, start + Vec2{0, dy * i / frames});
        step(Input::pointerUp, start + Vec2{0, dy});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            frame();
        }
    }
    float position() { return content->anchoredPosition().y; }

    EventSystem events;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionMapsTopToOneAndBottomToZero) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(position(), 900, 1e-3f);
    // A quarter from the bottom: (1 - 0.25) * 900 = 675.
    scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(position(), 675, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
    // Values outside 0..1 are clamped, so 3 counts as 1, the top.
    scroll->setVerticalNormalizedPosition(3);
    EXPECT_NEAR(position(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedStopsAtBothEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    drag(-300, 10);  // pull the content down past its top
    EXPECT_NEAR(position(), 0, 1e-3f);
    drag(2000, 20);
    EXPECT_NEAR(position(), 900, 1e-3f);
    // Measured from the clamped end, not from the 2000 dragged before: 900 - 200 = 700.
    drag(-200, 10);
    EXPECT_NEAR(position(), 700, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticStretchesLessThanThePointerAndSpringsBack) {
    scroll->inertia = false;
    Vec2 start{540, 960};
    step(Input::pointerDown, start);
    // The movement type keeps its default, which has to be the elastic one. The pointer stays down
    // here, so the stretch is read before the release.
    for (int i = 1; i <= 10; ++i) step(Input::pointerMove, start + Vec2{0, -30.0f * i});
    float stretched = position();
    EXPECT_LT(stretched, -20.0f) << "it does stretch";
    EXPECT_GT(stretched, -300.0f) << "but less than the pointer moved";
    step(Input::pointerUp, start + Vec2{0, -300});
    float previous = position();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_GE(position(), previous - 1e-3f) << "settles without bouncing back down";
        EXPECT_LE(position(), 1e-3f) << "no overshoot";
        previous = position();
    }
    EXPECT_NEAR(position(), 0, 0.5f);
}

TEST_F(ScrollRectTest, AFlingCoastsSlowsDownAndStaysInBounds) {
    drag(300, 5);  // quick: 60 units a frame
    float released = position();
    frames(1);
    float speed = position() - released;
    EXPECT_GT(speed, 5.0f) << "still moving after release";
    frames(30);
    float later = position();
    frames(1);
    EXPECT_LT(position() - later, speed) << "slowing down";
    frames(600);
    EXPECT_EQ(scroll->velocity(), 0.0f);
    EXPECT_GE(position(), -0.5f);
    EXPECT_LE(position(), 900.5f);
    // Without inertia the list stops where it is let go.
    scroll->inertia = false;
    // Back to the top, so that the 300 dragged stay within the scroll range and no spring moves
    // the list afterwards.
    scroll->setVerticalNormalizedPosition(1);
    drag(300, 5);
    float stopped = position();
    frames(10);
    EXPECT_NEAR(position(), stopped, 1e-3f);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtTheTop) {
    // 200 units in a view of 600 leave nothing to scroll, so the drag has to come back to 0.
    content->setSizeDelta({0, 200});
    drag(150, 10);
    frames(120);
    EXPECT_NEAR(position(), 0, 0.5f);
}
