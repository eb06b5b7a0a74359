/*
 * Checks a dialog from its creation to its destruction inside an engine stepped by hand at 60
 * frames per second. GetDialog creates a dialog without showing it, ShowDialog pauses the game and
 * starts the show clip, and Close restores the time scale and leads to destruction, after the hide
 * clip if there is one to play. The tests hook handlers in between, step frames to land inside or
 * after a clip, and then check the dialog, the controller's stack and the global time scale. A Ref
 * is kept wherever the object may be destroyed, because it turns false then, while a raw pointer
 * would dangle.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SoundManager.h"
#include "tests/game/ui/DialogTestSupport.h"
#include "tests/support/UiTap.h"

using namespace douse;
using douse::test::DialogTest;

// Each dialog remembers the time scale it found in TimeScalePre and puts that value back. The
// first finds 1 and the second finds 0, so closing the second leaves the game paused for the
// first, and closing the first gives back 1.
TEST_F(DialogTest, NestedDialogsPutBackTheTimeScaleEachFound) {
    Dialog* first = open(DialogType::levelUnlockTip, DialogShow::OVER_CURRENT);
    EXPECT_FLOAT_EQ(first->TimeScalePre, 1.0f);
    Dialog* second = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    EXPECT_FLOAT_EQ(second->TimeScalePre, 0.0f);
    realSeconds(0.5);
    second->Close();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    realSeconds(0.5);
    first->Close();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // A scale other than 0 or 1 shows that the found value is restored, not a fixed 1. Had the
    // second show stored the scale again, TimeScalePre would be 0 and the game would stay paused.
    Time::setTimeScale(0.5f);
    Dialog* slow = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Shown again as the previous dialog: the pause is not taken twice.
    controller->ShowDialog(slow, DialogShow::SHOW_PREVIOUS);
    EXPECT_FLOAT_EQ(slow->TimeScalePre, 0.5f);
    slow->Close();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    slow->Close();  // a second close changes nothing
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(DialogTest, ShowPlaysThePopInRealTimeAndSettlesInIdle) {
    // Created but not yet shown, so the handler is in place before ShowDialog raises the opened
    // event, which happens within that call.
    Dialog* d = controller->GetDialog(DialogType::levelUnlockTip, "");
    int opened = 0;
    d->onDialogOpened.add(Handler<void(Dialog*)>::callable([&](Dialog* who) {
        EXPECT_EQ(who, d);
        ++opened;
    }));
    ASSERT_TRUE(d->anim);
    EXPECT_TRUE(d->IsIdle());
    controller->ShowDialog(d, DialogShow::OVER_CURRENT);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(d->showedAnim);
    EXPECT_EQ(d->anim->currentStateName(), "Show");
    Transform* panel = d->transform().find("panel");
    ASSERT_NE(panel, nullptr);
    // Measured before any frame has run, so ShowDialog itself must already have applied the start
    // of the clip. Otherwise the panel would flash at full size.
    EXPECT_LT(panel->localScale().x, 0.7f) << "the first frame drawn already starts the pop";
    frames(1);
    EXPECT_FALSE(d->IsIdle());
    EXPECT_EQ(d->info, "Show");
    // 0.35 s is 21 frames. With the one above that makes 22, past the 18 frames of the clip.
    realSeconds(0.35);  // the show clip is 0.3 s, at time scale 0
    EXPECT_TRUE(d->IsIdle());
    EXPECT_EQ(d->info, "Idle");
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(DialogTest, ClosingWaitsForTheHideClipInRealTimeThenDestroys) {
    Dialog* d = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    Ref<Dialog> ref(d);
    // The dialog must reach idle first, because closing it during the show clip would skip the
    // hide clip.
    realSeconds(0.5);
    ASSERT_TRUE(d->hidingAnimation);
    const float hideLength = d->hidingAnimation->length;
    // Keeps the wait of hideLength - 0.05 below positive, with room to look at the dialog in
    // mid-hide.
    ASSERT_GT(hideLength, 0.1f);
    int completed = 0, closed = 0;
    d->onDialogClosed.add(Handler<void(Dialog*)>::callable([&](Dialog*) { ++closed; }));
    d->onDialogCompleteClosed.add(Handler<void()>::callable([&] { ++completed; }));

    d->Close();
    // The closed event and the restored time scale come with Close itself. The completed event
    // comes later, with the destruction.
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Time::setTimeScale(0.0f);  // the hide runs in real time even while something else pauses
    realSeconds(hideLength - 0.05);
    ASSERT_TRUE(ref) << "still hiding";
    EXPECT_EQ(d->anim->currentStateName(), "Hide");
    EXPECT_EQ(completed, 0);
    // The first wait ended about 3 frames before the end of the clip. These 6 frames carry it over
    // the end.
    realSeconds(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(completed, 1);
}

TEST_F(DialogTest, WithoutAnimatorOrHideClipOrOutsideIdleTheDialogGoesAtOnce) {
    Dialog* plain = controller->GetDialog(DialogType::hintDes, "");
    plain->anim = nullptr;
    int opened = 0;
    plain->onDialogOpened.add(Handler<void(Dialog*)>::callable([&](Dialog*) { ++opened; }));
    controller->ShowDialog(plain, DialogShow::OVER_CURRENT);
    EXPECT_EQ(opened, 0) << "no animator, no opened event";
    Ref<Dialog> plainRef(plain);
    plain->Close();
    // Even without a hide clip the object is gone only after a frame has run, so the Ref is read
    // after one.
    frames(1);
    EXPECT_FALSE(plainRef);

    Dialog* noClip = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    realSeconds(0.5);
    noClip->hidingAnimation = nullptr;
    Ref<Dialog> noClipRef(noClip);
    noClip->Close();
    frames(1);
    EXPECT_FALSE(noClipRef);

    Dialog* popping = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    frames(2);  // still in the show clip
    Ref<Dialog> poppingRef(popping);
    popping->Close();
    frames(1);
    EXPECT_FALSE(poppingRef);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DialogTest, TheBackKeyClosesTheCurrentDialogOnly) {
    Dialog* tip = open(DialogType::levelUnlockTip, DialogShow::OVER_CURRENT);
    Dialog* hint = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    realSeconds(0.5);
    // The press is entered after beginFrame and the engine is stepped directly, because the frames
    // helper would begin another input frame before the dialogs see the key.
    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    EXPECT_TRUE(hint->isClosed());
    EXPECT_FALSE(tip->isClosed()) << "one press, one dialog";
    // The hint is still playing its hide clip, yet the controller has already moved on to the tip.
    EXPECT_EQ(controller->current.get(), tip);

    // With closeOnBack off, the current dialog stays open although the key is pressed.
    tip->closeOnBack = false;
    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    EXPECT_FALSE(tip->isClosed());

    // Two dialogs of one type: the press belongs to the top one, not to the first that updates.
    tip->closeOnBack = true;
    Dialog* tip2 = open(DialogType::levelUnlockTip, DialogShow::OVER_CURRENT);
    realSeconds(0.5);
    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    EXPECT_TRUE(tip2->isClosed());
    EXPECT_FALSE(tip->isClosed());

    // The loading overlay ignores the key.
    Dialog* loading = open(DialogType::Loading, DialogShow::OVER_CURRENT);
    realSeconds(0.5);
    Input::beginFrame();
    Input::pressBack();
    engine->frame(kFrame);
    EXPECT_FALSE(loading->isClosed());
    EXPECT_FALSE(tip->isClosed());
}

// A handler that runs before the controller's own opens another dialog over the closing one;
// the closed one stays on the stack and is reached again after it has been destroyed.
TEST_F(DialogTest, ADialogClosedBeneathAnotherIsDroppedWhenReachedAgain) {
    Dialog* first = controller->GetDialog(DialogType::levelUnlockTip, "");
    Dialog* second = nullptr;
    // Runs inside first->Close() and fills second there, so second is null until that call has
    // been made.
    first->onDialogClosed.add(Handler<void(Dialog*)>::callable(
        [&](Dialog*) { second = open(DialogType::hintDes, DialogShow::OVER_CURRENT); }));
    controller->ShowDialog(first, DialogShow::OVER_CURRENT);
    realSeconds(0.5);
    Ref<Dialog> firstRef(first);
    first->Close();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(controller->current.get(), second);
    ASSERT_EQ(controller->dialogs.size(), 2u) << "the closed one is still beneath";
    // Long enough for the first dialog's hide clip, so its stack entry now refers to a destroyed
    // object.
    realSeconds(0.5);
    ASSERT_FALSE(firstRef) << "destroyed after its hide clip";

    int closedAll = 0;
    controller->onDialogsClosed.add(Handler<void()>::callable([&] { ++closedAll; }));
    // Closing the second uncovers that dead entry. It has to be dropped rather than made current,
    // which leaves the stack empty and raises onDialogsClosed once.
    second->Close();
    EXPECT_TRUE(controller->dialogs.empty());
    EXPECT_FALSE(controller->IsDialogShowing());
    EXPECT_EQ(closedAll, 1);
    realSeconds(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// Unlike the case above, the closed dialog is still alive when it is reached, so a check for a
// destroyed object is not enough and its closed state must count as well.
TEST_F(DialogTest, AClosedDialogStillHidingBeneathIsNotShownAgain) {
    Dialog* bottom = open(DialogType::win, DialogShow::OVER_CURRENT);
    Dialog* first = controller->GetDialog(DialogType::levelUnlockTip, "");
    Dialog* second = nullptr;
    first->onDialogClosed.add(Handler<void(Dialog*)>::callable([&](Dialog*) {
        second = controller->GetDialog(DialogType::hintDes, "");
        // Without an animator the second closes at once and does not outlast the first one's hide
        // clip.
        second->anim = nullptr;
        controller->ShowDialog(second, DialogShow::STACK);
    }));
    controller->ShowDialog(first, DialogShow::STACK);
    realSeconds(0.5);
    first->Close();
    second->Close();  // at once, while the first still plays its hide clip
    EXPECT_EQ(controller->current.get(), bottom) << "the closed one is skipped";
    EXPECT_EQ(controller->dialogs.size(), 1u);
    EXPECT_TRUE(bottom->gameObject()->activeSelf()) << "brought back from the stacked hide";
}

TEST_F(DialogTest, TheLoadingOverlayBlocksTheButtonsUnderIt) {
    GameObject* hintButton = GameObject::find("Canvas/hintDes");
    ASSERT_NE(hintButton, nullptr);
    int clicks = 0;
    // Counts clicks next to the button's own listener, so a blocked tap shows as 0 without relying
    // on a dialog.
    hintButton->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    const Vec2 at = EventSystem::screenCenterOf(*hintButton);
    auto tap = [&] { test::tapScreen(*engine, at, kFrame); };
    frames(1);

    open(DialogType::Loading, DialogShow::OVER_CURRENT);
    realSeconds(0.5);
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(controller->isTopDialog(DialogType::Loading));

    controller->CloseDialog(DialogType::Loading);
    realSeconds(0.5);
    // The same tap as before now gets through, which proves that the point was right and that the
    // overlay had held it back.
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(controller->isTopDialog(DialogType::hintDes)) << "the demo button opened its dialog";
}

TEST_F(DialogTest, ThePopupSoundPlaysForOrdinaryDialogsOnly) {
    auto popupPlayed = [] {
        // A missing SoundManager counts as silence, since nothing has asked for a sound yet.
        SoundManager* sound = SoundManager::existingInstance();
        return sound && sound->soundCache.contains(Sound::popup);
    };
    // The silent dialogs come first because the check asks whether the popup sound is in the
    // cache, not when it got there.
    Dialog* loading = open(DialogType::Loading, DialogShow::OVER_CURRENT);
    Dialog* win = open(DialogType::win, DialogShow::OVER_CURRENT);
    EXPECT_FALSE(popupPlayed()) << "the loading overlay and the result dialogs are silent here";
    win->anim = nullptr;
    win->Close();
    loading->anim = nullptr;
    loading->Close();
    open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    EXPECT_TRUE(popupPlayed());
}

TEST_F(DialogTest, ADialogClosedAfterItsControllerIsGoneStillRestoresTheGame) {
    Dialog* d = open(DialogType::hintDes, DialogShow::OVER_CURRENT);
    Ref<Dialog> ref(d);
    GameObject::destroy(controller->gameObject());
    // After this frame the fixture's controller pointer dangles and must not be used again. The
    // dialog has to restore the time scale without it.
    frames(1);
    ASSERT_FALSE(DialogController::instance);
    d->anim = nullptr;
    d->Close();
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}
