#include <gtest/gtest.h>

#include "game/app/DriverScript.h"
#include "game/tools/LevelRunner.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintLog.h"
#include "game/core/PrefManager.h"
#include "game/play/Man.h"
#include "game/play/props/GenBalloon.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

// content/Scenes/Fixtures/HintKit.json: under "sprites" a shelf with a tappable tab on it, a
// "Man" and a "Water" each holding a tappable object, a balloon generator with a heavy rock
// above it that falls in (and stays down under its balloon), and a post; the hint player comes before ClickDismiss, as in levels.
class HintHelpterTest : public PlayTest {
protected:
    void SetUp() override {
        HintHelpter::openEdit = false;
        ASSERT_TRUE(engine->scenes().loadSceneNow("Fixtures/HintKit"));
        hint = findObject<HintHelpter>();
        ASSERT_NE(hint, nullptr);
    }
    void TearDown() override { HintHelpter::openEdit = false; }

    // Frames until the generator has made its balloon (the rock falls about two units).
    GameObject* waitForBalloon() {
        for (int i = 0; i < 180 && !hint->genedBalloonObjs[0]; ++i) frame();
        return hint->genedBalloonObjs[0].get();
    }

    HintHelpter* hint = nullptr;
};

TEST_F(HintHelpterTest, IndexesTappablesAndGeneratorsUnderSpritesOnly) {
    std::vector<std::string> names;
    for (auto& obj : hint->clickableObjs) names.push_back(obj->name());
    EXPECT_EQ(names, (std::vector<std::string>{"shelf", "tab", "post"}));  // not under Man or Water
    ASSERT_EQ(hint->genBalloonObjs.size(), 1u);
    EXPECT_EQ(hint->genBalloonObjs[0]->gameObject(), find("sprites/gen"));
    ASSERT_EQ(hint->genedBalloonObjs.size(), 1u);
    EXPECT_FALSE(hint->genedBalloonObjs[0]);
}

TEST_F(HintHelpterTest, BalloonStepPointsAtTheGeneratorUntilItsBalloonExists) {
    GameObject* gen = find("sprites/gen");
    hint->play(HintBeanList{{{0.1f, -1, 0}}});
    run(0.2f);
    ASSERT_EQ(Time::timeScale(), 0.0f);  // the step is shown before the rock has arrived
    GameObject* hand = find("hand");
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_EQ(hand->transform().position(), gen->transform().position());
    EXPECT_EQ(hint->hintObj[0].get(), gen);
    EXPECT_FALSE(hint->check(find("sprites/post")));

    Time::setTimeScale(1);  // let the rock fall on as if the step had been taken
    GameObject* balloon = waitForBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(hint->hintObj[0].get(), balloon);
    EXPECT_FALSE(hint->genBalloonObjs[0]);  // emptied once fired
    Time::setTimeScale(0);
    EXPECT_TRUE(hint->check(balloon));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HintHelpterTest, RecorderLogsEachTapWithItsIndexAndTime) {
    HintHelpter::openEdit = true;
    LogCapture log;
    frames(254);
    tap("sprites/post");  // the press lands in the frame that ends at 4.25 s
    EXPECT_TRUE(log.has(LogLevel::Error, "zph:hint:2:4.25"));
    // A tappable piece is found as one: no balloon is looked for, nothing is missing.
    EXPECT_FALSE(log.has(LogLevel::Error, "查找balloon出错!"));
    EXPECT_FALSE(log.has(LogLevel::Error, "查找对象出错!"));
    EXPECT_FALSE(find("sprites/post"));  // ClickDismiss still took the tap

    GameObject* balloon = waitForBalloon();
    ASSERT_NE(balloon, nullptr);
    frame();
    tapWorld(balloon->transform().position());
    EXPECT_TRUE(log.has(LogLevel::Error, "zph:hint:-1:"));
    EXPECT_FALSE(log.has(LogLevel::Error, "查找对象出错!"));  // a balloon is a step too
    ASSERT_TRUE(hint->hintList);
    ASSERT_EQ(hint->hintList->hints.size(), 2u);
    EXPECT_FLOAT_EQ(hint->hintList->hints[0].time, 4.25f);
    EXPECT_EQ(hint->hintList->hints[0].index, 2);
    EXPECT_EQ(hint->hintList->hints[0].indexBalloonGen, -1);
    EXPECT_EQ(hint->hintList->hints[1].index, -1);
    EXPECT_EQ(hint->hintList->hints[1].indexBalloonGen, 0);

    // The log alone gives the recording back, balloon and all, named by its level.
    const hintlog::Reading reading = hintlog::read(log.fileText());
    EXPECT_TRUE(reading.problems.empty()) << ::testing::PrintToString(reading.problems);
    ASSERT_EQ(reading.takes.size(), 1u);
    EXPECT_EQ(reading.takes[0].level, "Fixtures/HintKit");
    EXPECT_EQ(reading.takes[0].recording.toJson(), hint->hintList->toJson());
}

TEST_F(HintHelpterTest, RecorderIsOffOutsideEditModeAndIgnoresEmptySpace) {
    LogCapture log;
    tap("sprites/post");
    EXPECT_FALSE(hint->hintList);
    HintHelpter::openEdit = true;
    tapWorld({-5, 8});  // nothing there
    EXPECT_FALSE(hint->hintList);
    EXPECT_FALSE(log.has(LogLevel::Error, "zph:hint:"));
}

TEST_F(HintHelpterTest, LevelRunnerTapsTheGeneratedBalloonOfAStep) {
    LevelRunner runner(*engine);
    // The balloon exists after about 0.6 s; a step before that names nothing yet.
    LevelRunResult early = runner.run("Fixtures/HintKit", {{0.1f, -1, 0}}, 1.0f);
    EXPECT_NE(early.problem.find("balloon generator 0 has made no balloon"), std::string::npos) << early.problem;
    LevelRunResult r = runner.run("Fixtures/HintKit", {{0.2f, 0, -1}, {1.5f, -1, 0}}, 1.0f);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_EQ(r.taps, 2);
    LevelRunResult wrong = runner.run("Fixtures/HintKit", {{1.5f, -1, 3}}, 1.0f);
    EXPECT_NE(wrong.problem.find("no balloon generator 3"), std::string::npos) << wrong.problem;
}

// The level tools learn a script's taps from the recorder itself: its steps come back, and
// none of its lines reach the tool's output (nor does a tap on a piece look for a balloon).
TEST_F(HintHelpterTest, LevelRunnerRecordsAScriptWithoutRecorderLines) {
    std::string error;
    std::optional<DriverScript> script =
        DriverScript::parse("{\"frame\": 30, \"tapObject\": \"sprites/post\"}\n", "post.txt", error);
    ASSERT_TRUE(script) << error;
    LevelRunner runner(*engine);
    LogCapture log;
    LevelRunResult r = runner.runScript("Fixtures/HintKit", *script, 1.0f);
    ASSERT_EQ(r.recorded.size(), 1u) << r.problem;
    EXPECT_EQ(r.recorded[0].index, 2);
    EXPECT_EQ(r.recorded[0].indexBalloonGen, -1);
    EXPECT_FALSE(log.has(LogLevel::Error, "zph:hint:"));
    EXPECT_FALSE(log.has(LogLevel::Error, "hint recorder: level"));
    EXPECT_FALSE(log.has(LogLevel::Error, "查找balloon出错!"));
    EXPECT_FALSE(HintHelpter::openEdit);
    EXPECT_TRUE(HintHelpter::logRecording);
}

// A step with nothing to tap is passed over when its time comes, with a line naming the
// recording and the step; the game never stays frozen for it, and the next step still shows.
TEST_F(HintHelpterTest, StepsWithoutTheirObjectArePassedOverWithoutFreezing) {
    LogCapture log;
    GameObject* post = find("sprites/post");
    GameObject* shelf = find("sprites/shelf");
    // Step 0 names an index the level lacks; step 1's post is gone before its time; step 2 is live.
    hint->play(HintBeanList{{{0.2f, 99, -1}, {0.4f, 2, -1}, {0.6f, 0, -1}}}, "Hints/Release/Kit/HintKit");
    run(0.1f);
    GameObject::destroy(post);
    run(0.2f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.has(LogLevel::Error, "hint recording Hints/Release/Kit/HintKit: step 0 names no object; skipped"));
    run(0.2f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.has(LogLevel::Error, "hint recording Hints/Release/Kit/HintKit: step 1 its object is gone; skipped"));
    EXPECT_FALSE(hint->hintHand->activeSelf());
    EXPECT_EQ(hint->hintIndex, 2);  // the live step is the one now expected

    run(0.25f);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(hint->hintHand->activeSelf());
    EXPECT_EQ(hint->hintHand->transform().position(), shelf->transform().position());
    EXPECT_TRUE(hint->check(shelf));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(hint->hintIndex, 3);
}

// A removed object (hidden by its tap, as ClickDismiss does) counts as gone too; a step
// passed over while an earlier one still waits is skipped when the earlier one is taken.
TEST_F(HintHelpterTest, AStepPassedOverBehindAWaitingStepIsSkippedByTheTap) {
    GameObject* shelf = find("sprites/shelf");
    GameObject* post = find("sprites/post");
    post->setActive(false);
    hint->play(HintBeanList{{{0.2f, 0, -1}, {0.2f, 2, -1}, {0.5f, 1, -1}}}, "kit");
    run(0.3f);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(hint->check(shelf));
    EXPECT_EQ(hint->hintIndex, 2);  // past the hidden post, on to the tab
    run(0.4f);
    ASSERT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(hint->check(find("sprites/shelf/tab")));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// In a real level the recorder must see the tap before ClickDismiss hides the object.
class HintRecorderLevelTest : public PlayTest {};

TEST_F(HintRecorderLevelTest, RecordsATapInAShippedLevel) {
    HintHelpter::openEdit = true;
    loadLevel(0);
    auto* hint = findObject<HintHelpter>();
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(hint->clickableObjs.empty());
    GameObject* first = hint->clickableObjs[0].get();
    run(0.5f);
    tapWorld(first->transform().position());
    HintHelpter::openEdit = false;
    EXPECT_FALSE(first->activeSelf());
    ASSERT_TRUE(hint->hintList);
    ASSERT_EQ(hint->hintList->hints.size(), 1u);
    EXPECT_EQ(hint->hintList->hints[0].index, 0);
}

// The drag level's hint shows its one tap; the drag can be made while the game waits for it.
TEST_F(HintRecorderLevelTest, DragLevelIsSolvedDuringItsHint) {
    PrefManager::setHintDesShowed();  // no explanation dialog over the level
    HintHelpter::reloadFromHintClick = true;
    loadLevel(6);
    auto* hint = findObject<HintHelpter>();
    ASSERT_TRUE(hint->isInHint);
    run(1.2f);
    ASSERT_EQ(Time::timeScale(), 0.0f);  // the step on the stopper is shown
    GameObject* block = find("sprites/block");
    auto drag = [&](Vec2 world, void (*edge)(Vec2)) {
        Input::beginFrame();
        edge(screenOf(world));
        engine->frame(kFrame);
    };
    drag(block->transform().position(), Input::pointerDown);
    for (float y = -5.5f; y <= -2.0f; y += 0.5f) drag({2.11f, y}, Input::pointerMove);
    drag({2.11f, -2.0f}, Input::pointerUp);
    EXPECT_NEAR(block->transform().position().y, -3.0f, 1e-4f);  // in the gap, even frozen
    tap("sprites/stopper");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    for (int i = 0; i < 60 * 8 && findObject<Man>()->state() != Man::State::Doused; ++i) frame();
    EXPECT_EQ(findObject<Man>()->state(), Man::State::Doused);
}

}  // namespace
}  // namespace douse::test
