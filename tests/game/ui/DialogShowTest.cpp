/*
 * Checks how the controller arranges dialogs when one is shown while another may be open: which
 * becomes current, what the stack holds, which objects stay active and what sorting order the new
 * one gets. A parameterised test runs a single scenario through five show modes, and the tests
 * after it cover an empty controller, refusals, closing back to the dialog beneath and calls that
 * find no template. They share a fixture whose open() creates and shows a dialog in one step. It
 * returns the pointer even if the dialog was refused, so such a pointer is good only until the
 * next frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "tests/game/ui/DialogTestSupport.h"

using namespace douse;
using douse::test::DialogTest;

namespace {

// Gives the stack as raw pointers, bottom first and top last, so it can be compared with a literal
// list.
std::vector<Dialog*> stack(const DialogController& c) {
    std::vector<Dialog*> out;
    for (const auto& d : c.dialogs) out.push_back(d.get());
    return out;
}

int sorting(Dialog* d) { return d->canvas()->sortingOrder; }

// One row of the mode table: the show mode, and what must be true one frame after the second
// dialog was shown with it.
struct ModeCase {
    const char* name;
    DialogShow option;
    bool newShown;          // the new dialog is current and not destroyed
    bool firstOnStack;      // the first dialog stays on the stack
    // Looked at only while the first dialog still exists, so it has no effect in a row where the
    // first is destroyed.
    bool firstActive;       // the first dialog's object is active
    // Counts as true if the dialog is marked closed or its object is already gone.
    bool firstClosed;
    // Not compared when the new dialog is refused, hence the 0 in that row.
    int newSortingOrder;    // with the first at 130 and the template at 100
    int stackSize;
};

class DialogShowModeTest : public DialogTest, public ::testing::WithParamInterface<ModeCase> {};

}  // namespace

TEST_P(DialogShowModeTest, CurrentDialogMeetsTheNewOne) {
    const ModeCase& c = GetParam();
    // Even the most cautious mode shows the dialog here, because no other is open.
    Dialog* first = open(DialogType::levelUnlockTip, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    // A value unlike the template's 100 keeps the three outcomes apart: 100 means the new dialog
    // kept its own order, 130 that it took over the first one's, and 150 that it was placed 20
    // above it.
    first->canvas()->sortingOrder = 130;
    Ref<Dialog> firstRef(first);
    // Two frames leave the first dialog inside its show clip, so replacing it does not start a
    // hide clip.
    frames(2);
    Dialog* second = controller->GetDialog(DialogType::hintDes, "");
    ASSERT_EQ(sorting(second), 100);
    Ref<Dialog> secondRef(second);
    controller->ShowDialog(second, c.option);
    // Lets a refused or replaced dialog really be destroyed before the Refs are read.
    frames(1);

    if (c.newShown) {
        EXPECT_EQ(controller->current.get(), second);
        EXPECT_TRUE(second->gameObject()->activeInHierarchy());
        EXPECT_EQ(sorting(second), c.newSortingOrder);
        EXPECT_TRUE(second->showCalled);
    } else {
        EXPECT_FALSE(secondRef) << "a refused dialog is destroyed";
        EXPECT_EQ(controller->current.get(), first);
    }
    EXPECT_EQ(int(controller->dialogs.size()), c.stackSize);
    // Tests the bottom of the stack. The empty check comes first because front() on an empty
    // container is undefined.
    EXPECT_EQ(!controller->dialogs.empty() && controller->dialogs.front().get() == first, c.firstOnStack);
    // A replaced dialog still in its show clip goes at once (no hide animation).
    const bool firstGone = !firstRef || firstRef->isClosed();
    EXPECT_EQ(firstGone, c.firstClosed);
    if (firstRef) EXPECT_EQ(first->gameObject()->activeSelf(), c.firstActive);
    // At least one dialog is open in each of the five modes, so the game must be paused whichever
    // was used.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// The values follow the field order of ModeCase. For Replace they read: new one shown, first off
// the stack, first active, first closed, order 130, stack of 1. The name becomes the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Modes, DialogShowModeTest,
    ::testing::Values(
        ModeCase{"DontShow", DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, false, true, true, false, 0, 1},
        ModeCase{"Replace", DialogShow::REPLACE_CURRENT, true, false, true, true, 130, 1},
        ModeCase{"Stack", DialogShow::STACK, true, true, false, false, 100, 2},
        // The given dialog becomes current without being pushed.
        ModeCase{"ShowPrevious", DialogShow::SHOW_PREVIOUS, true, true, true, false, 100, 1},
        ModeCase{"OverCurrent", DialogShow::OVER_CURRENT, true, true, true, false, 150, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, WithNoDialogOpenEveryModeShowsAtTheTemplatesOrder) {
    // SHOW_PREVIOUS is left out of the loop because it does not push the dialog, so the stack
    // check would fail. It is tried separately at the end.
    for (DialogShow option : {DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, DialogShow::REPLACE_CURRENT, DialogShow::STACK,
                              DialogShow::OVER_CURRENT}) {
        Dialog* d = open(DialogType::hintDes, option);
        EXPECT_EQ(controller->current.get(), d);
        EXPECT_EQ(sorting(d), 100);
        EXPECT_EQ(stack(*controller), std::vector<Dialog*>{d});
        d->anim = nullptr;  // close at once
        d->Close();
        EXPECT_TRUE(controller->dialogs.empty());
    }
    // Shown as "previous" with nothing open: current, but never pushed.
    Dialog* d = open(DialogType::hintDes, DialogShow::SHOW_PREVIOUS);
    EXPECT_EQ(controller->current.get(), d);
    EXPECT_TRUE(controller->dialogs.empty());
}

TEST_F(DialogTest, AShopOverAShopIsRefusedWhateverTheMode) {
    Dialog* shop = open(DialogType::shop, DialogShow::OVER_CURRENT);
    // DONT_SHOW_IF_OTHERS_SHOWING is not listed, since it refuses any second dialog and would say
    // nothing about the shop rule.
    for (DialogShow option : {DialogShow::REPLACE_CURRENT, DialogShow::STACK, DialogShow::SHOW_PREVIOUS,
                              DialogShow::OVER_CURRENT}) {
        // The refused shop still exists when open() returns. The Ref takes it in time to see it
        // destroyed in the next frame.
        Ref<Dialog> second(open(DialogType::shop, option));
        frames(1);
        EXPECT_FALSE(second);
        EXPECT_EQ(controller->current.get(), shop);
        EXPECT_EQ(stack(*controller), std::vector<Dialog*>{shop});
        // The refusal must come before the mode acts, or STACK would already have hidden the first
        // shop.
        EXPECT_TRUE(shop->gameObject()->activeSelf());
    }
}

TEST_F(DialogTest, ClosingTheTopBringsBackTheOneBeneathWithoutReplayingIt) {
    Dialog* first = open(DialogType::levelUnlockTip, DialogShow::STACK);
    int opened = 0, shows = 0;
    // Added after the first showing, so the count stays 0 unless the dialog is opened a second
    // time.
    first->onDialogOpened.add(Handler<void(Dialog*)>::callable([&](Dialog*) { ++opened; }));
    realSeconds(0.5);
    ASSERT_TRUE(first->IsIdle());
    // Also added after the first showing. It counts the second dialog's show and then the first
    // one's return, which makes 2.
    controller->onDialogsOpened.add(Handler<void()>::callable([&] { ++shows; }));

    Dialog* second = open(DialogType::hintDes, DialogShow::STACK);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    realSeconds(0.5);
    second->Close();
    realSeconds(0.5);

    EXPECT_EQ(controller->current.get(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_TRUE(first->IsIdle()) << "the show animation is not played again";
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(shows, 2) << "the stacked show and the show of the previous one";
    // The second dialog found 0 when it opened and put 0 back, so the game stays paused under the
    // first.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(stack(*controller), std::vector<Dialog*>{first});
}

TEST_F(DialogTest, ReplacingADialogThatLiesOverAnotherKeepsTheOneBeneath) {
    Dialog* bottom = open(DialogType::levelUnlockTip, DialogShow::STACK);
    Dialog* middle = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    // The template's 100 plus 20 for lying over the bottom dialog. The replacement below takes
    // this 120 over and does not add another 20.
    ASSERT_EQ(sorting(middle), 120);
    int closedAll = 0;
    controller->onDialogsClosed.add(Handler<void()>::callable([&] { ++closedAll; }));

    Dialog* top = open(DialogType::win, DialogShow::REPLACE_CURRENT);
    // Read before another frame runs, while the replaced dialog's object can still be reached.
    EXPECT_TRUE(middle->isClosed());
    EXPECT_EQ(sorting(top), 120);
    EXPECT_EQ(stack(*controller), (std::vector<Dialog*>{bottom, top}));
    EXPECT_EQ(controller->current.get(), top);
    EXPECT_TRUE(bottom->gameObject()->activeSelf());
    // Replacing the current dialog must not pass for closing the last one, as the stack is never
    // left empty for good.
    EXPECT_EQ(closedAll, 0);

    realSeconds(0.5);
    top->Close();
    // The bottom dialog is current again once the top has closed. Closing it empties the stack,
    // and the event fires for the first time.
    bottom->Close();
    EXPECT_EQ(closedAll, 1);
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DialogTest, ClosingALoadingOverlayHandsBackTheDialogBeneathWithoutShowingIt) {
    Dialog* tip = open(DialogType::levelUnlockTip, DialogShow::OVER_CURRENT);
    Dialog* loading = open(DialogType::Loading, DialogShow::OVER_CURRENT);
    EXPECT_EQ(sorting(loading), 120);
    int shows = 0;
    controller->onDialogsOpened.add(Handler<void()>::callable([&] { ++shows; }));
    controller->CloseDialog(DialogType::hintDes);  // not the current type: nothing
    EXPECT_EQ(controller->current.get(), loading);

    controller->CloseDialog(DialogType::Loading);
    EXPECT_EQ(controller->current.get(), tip);
    // The tip stayed active beneath the overlay, so it becomes current again without another
    // opened event.
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(controller->isTopDialog(DialogType::levelUnlockTip));
    EXPECT_TRUE(controller->IsDialogShowing(DialogType::levelUnlockTip));
    EXPECT_FALSE(controller->IsDialogShowing(DialogType::Loading));
}

TEST_F(DialogTest, CallsWithoutADialogOrTemplateDoNothing) {
    douse::test::LogCapture log;
    controller->CloseCurrentDialog();
    controller->CloseDialog(DialogType::Loading);
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_FALSE(controller->isTopDialog(DialogType::shop));

    EXPECT_EQ(controller->GetDialog(DialogType::lottery, ""), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "no dialog template for \"lottery\""));
    // This overload creates the dialog from its type itself, so it has to cope with getting no
    // dialog back.
    controller->ShowDialog(DialogType::lottery);
    controller->ShowDialog(DialogType::adBreaker, DialogShow::OVER_CURRENT, "x");
    // A second way to fail: the type now has a path, but no template lies there. The result is
    // null just as for a type without a path.
    controller->baseDialogs[int(DialogType::pause)] = "Dialogs/NoSuchTemplate";
    EXPECT_EQ(controller->GetDialog(DialogType::pause, ""), nullptr);
    frames(1);
    EXPECT_FALSE(controller->IsDialogShowing());
    // A failed show must not pause the game, because there would be no dialog whose closing could
    // resume it.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DialogTest, GetDialogSetsTypeAndOriginAndTheNewestControllerIsTheInstance) {
    Dialog* d = controller->GetDialog(DialogType::hintDes, "Auto");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dialogType, DialogType::hintDes);
    EXPECT_EQ(d->from, "Auto");
    EXPECT_FALSE(d->showCalled);
    EXPECT_FALSE(controller->IsDialogShowing()) << "not shown until ShowDialog";

    GameObject* other = GameObject::create("second controller");
    auto* second = other->addComponent<DialogController>();
    EXPECT_EQ(DialogController::instance.get(), second);
    // Destroying the newest controller empties the instance. It does not fall back to the
    // fixture's controller, though that one is still in the scene.
    GameObject::destroy(other);
    frames(1);
    EXPECT_FALSE(DialogController::instance);
    // Loading a scene replaces the fixture's controller, so from here on only the instance may be
    // used.
    ASSERT_TRUE(engine->scenes().loadSceneNow("DialogDemo"));
    EXPECT_NE(DialogController::instance.get(), nullptr);
    ASSERT_TRUE(engine->scenes().loadSceneNow("Start"));
    EXPECT_FALSE(DialogController::instance) << "cleared with its scene";
}
