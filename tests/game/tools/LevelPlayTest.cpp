#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintHelpter.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelPlay.h"
#include "game/tools/LevelRunner.h"
#include "game/tools/PlayFeeder.h"
#include "game/tools/RandomPlay.h"
#include "tests/game/play/PlayTestSupport.h"

namespace douse::test {
namespace {

std::vector<int> framesOf(const LevelPlay& p) {
    std::vector<int> frames;
    for (auto& g : p.gestures) frames.push_back(g.frame);
    return frames;
}

std::vector<int> piecesOf(const LevelPlay& p) {
    std::vector<int> pieces;
    for (auto& g : p.gestures) pieces.push_back(g.piece);
    return pieces;
}

// A recording's taps start in the first frame after the level clock reached their time, as the
// hint player and the validator's feeder tap them.
TEST(LevelPlayTest, RecordedTimesBecomeFramesAndPiecesKeepTheirIndex) {
    LevelPlay p = LevelPlay::fromRecording({{1.0f, 2, -1}, {2.5166667f, -1, 0}, {0.0f, 1, -1}});
    EXPECT_EQ(framesOf(p), (std::vector<int>{0, 60, 151}));
    EXPECT_EQ(p.gestures[2].kind, Gesture::Kind::TapBalloon);
    EXPECT_EQ(p.gestures[2].piece, 0);
    EXPECT_EQ(p.tapCount(), 3);
    EXPECT_EQ(p.dragCount(), 0);
    EXPECT_EQ(p.firstTap(), 0u);
    EXPECT_FLOAT_EQ(p.lastInputSeconds(), 152.0f / 60.0f);  // the last release
}

// The changes the report plays: each is a new play; frames stay at 0 or more, gestures in the
// order they start, pieces trade moments when swapped.
TEST(LevelPlayTest, ChangedCopies) {
    LevelPlay p = LevelPlay::fromRecording({{0.2f, 0, -1}, {1.0f, 1, -1}, {2.0f, 2, -1}});
    ASSERT_EQ(framesOf(p), (std::vector<int>{12, 60, 120}));
    struct Case {
        const char* what;
        LevelPlay play;
        std::vector<int> frames, pieces;
    } cases[] = {
        {"all 15 early", p.shifted(-15), {0, 45, 105}, {0, 1, 2}},
        {"all 15 late", p.shifted(15), {27, 75, 135}, {0, 1, 2}},
        {"the second past the third", p.shiftedOne(1, 70), {12, 120, 130}, {0, 2, 1}},
        {"the first before the load", p.shiftedOne(0, -30), {0, 60, 120}, {0, 1, 2}},
        {"without the second", p.without(1), {12, 120}, {0, 2}},
        {"first and last swapped", p.swapped(0, 2), {12, 60, 120}, {2, 1, 0}},
        {"a pause after the first", p.delayedAfter(0, 90), {12, 150, 210}, {0, 1, 2}},
        {"a decoy in between", p.with(Gesture{Gesture::Kind::Tap, 90, 5}), {12, 60, 90, 120}, {0, 1, 5, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framesOf(c.play), c.frames) << c.what;
        EXPECT_EQ(piecesOf(c.play), c.pieces) << c.what;
    }
    EXPECT_EQ(framesOf(p), (std::vector<int>{12, 60, 120}));  // the original is left alone
}

TEST(RandomPlayTest, SeededSubsetsOrdersAndMomentsWithinTheWindow) {
    LevelPieces pieces{4, 1, 1};
    std::set<std::vector<int>> subsets;
    std::set<int> seen;
    for (int t = 0; t < 60; ++t) {
        LevelPlay a = randomPlay(pieces, "fall_5", t, 300), b = randomPlay(pieces, "fall_5", t, 300);
        ASSERT_FALSE(a.gestures.empty());
        EXPECT_EQ(framesOf(a), framesOf(b)) << "try " << t;  // the same try is the same play
        EXPECT_EQ(piecesOf(a), piecesOf(b));
        std::vector<int> kinds;
        for (size_t i = 0; i < a.gestures.size(); ++i) {
            const Gesture& g = a.gestures[i];
            EXPECT_GE(g.frame, 0);
            EXPECT_LT(g.frame, 300);
            if (i) EXPECT_GE(g.frame, a.gestures[i - 1].frame);
            if (g.kind == Gesture::Kind::Drag) {
                EXPECT_GE(g.along, 0.0f);
                EXPECT_LE(g.along, 1.0f);
            }
            int key = static_cast<int>(g.kind) * 10 + g.piece;
            kinds.push_back(key);
            seen.insert(key);
        }
        subsets.insert(kinds);
    }
    EXPECT_EQ(seen.size(), 6u);        // every piece, the balloon and the movable piece come up
    EXPECT_GT(subsets.size(), 40u);    // and rarely the same way twice
    EXPECT_NE(framesOf(randomPlay(pieces, "fall_5", 0, 300)), framesOf(randomPlay(pieces, "fall_6", 0, 300)));
    EXPECT_TRUE(randomPlay({0, 0, 0}, "empty", 0, 300).gestures.empty());
}

class PlayFeederTest : public PlayTest {};

// The report's feeder plays a level's shipped solution exactly as the validator's does: the
// same outcome, to the frame, so the report measures the solution the validator proves.
TEST_F(PlayFeederTest, PlaysTheShippedSolutionsAsTheValidatorDoes) {
    for (const char* scene : {"Section_1_1", "Section_1_7", "Section_1_10", "fall_7", "seesaw_9", "catapult_8"}) {
        placeLevel(scene);
        int s = LevelManager::sectionIndex;
        LevelSolutionFiles files = LevelSolutionFiles::load(LevelManager::getSection(s).name, scene);
        ASSERT_TRUE(files.recording) << scene;
        LevelRunner runner(*engine);
        LevelRunResult shipped = files.script ? runner.runScript(scene, *files.script) : runner.run(scene, files.recording->hints);
        ASSERT_TRUE(engine->scenes().loadSceneNow(scene));
        LevelPlay play = files.script ? LevelPlay::fromScript(*files.script) : LevelPlay::fromRecording(files.recording->hints);
        PlayFeeder feeder(play, true);
        LevelRunResult r = runner.runInput(scene, feeder, play.lastInputSeconds());
        EXPECT_TRUE(r.won) << scene;
        EXPECT_TRUE(r.problem.empty()) << scene << ": " << r.problem;
        EXPECT_EQ(r.stars, shipped.stars) << scene;
        EXPECT_EQ(r.timeUsed, shipped.timeUsed) << scene;
        EXPECT_EQ(r.levelTime, shipped.levelTime) << scene;
    }
}

TEST_F(PlayFeederTest, AScriptBecomesItsDragAndItsTapOnAPiece) {
    placeLevel("Section_1_7");
    ASSERT_TRUE(engine->scenes().loadSceneNow("Section_1_7"));
    std::string error;
    auto script = DriverScript::parse(
        "{\"frame\": 30, \"press\": [751, 1480]}\n{\"frame\": 33, \"move\": [751, 1400]}\n"
        "{\"frame\": 36, \"release\": [751, 1400]}\n{\"frame\": 40, \"tapObject\": \"sprites/stopper\"}\n"
        "{\"frame\": 50, \"tap\": [100, 100]}\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    LevelPlay p = LevelPlay::fromScript(*script);
    ASSERT_EQ(p.gestures.size(), 3u);
    EXPECT_EQ(p.gestures[0].kind, Gesture::Kind::Events);
    EXPECT_EQ(p.gestures[0].events.size(), 3u);
    EXPECT_EQ(p.gestures[0].events.back().frame, 6);  // counted from the press
    EXPECT_EQ(p.gestures[0].length(), 6);
    EXPECT_EQ(p.gestures[1].kind, Gesture::Kind::Tap);
    EXPECT_EQ(p.gestures[1].piece, 0);  // the stopper, the level's only tappable piece
    EXPECT_EQ(p.gestures[2].kind, Gesture::Kind::Events);  // a tap on a point is a press and a release
    EXPECT_EQ(p.tapCount(), 1);
    EXPECT_EQ(p.dragCount(), 2);
    EXPECT_EQ(p.firstTap(), 1u);
}

// A random player finds pieces gone and carries on; a solution may not.
TEST_F(PlayFeederTest, AGonePieceIsSkippedAtRandomAndAProblemForASolution) {
    placeLevel("Section_1_6");
    LevelPlay twice = LevelPlay::fromRecording({{1.0f, 1, -1}, {1.5f, 1, -1}, {1.85f, 0, -1}});
    LevelRunner runner(*engine);
    PlayFeeder lenient(twice, false), strict(twice, true);
    LevelRunResult r = runner.runInput("Section_1_6", lenient, twice.lastInputSeconds());
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.taps, 2);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    r = runner.runInput("Section_1_6", strict, twice.lastInputSeconds());
    EXPECT_NE(r.problem.find("gesture 1 (tap 1: "), std::string::npos) << r.problem;
}

// Section_1_10's man lands on a balloon generator: its balloon can be tapped once it is made,
// and a made-up drag moves Section_1_7's block to the point of its track it names.
TEST_F(PlayFeederTest, TapsAGeneratedBalloonAndDragsAPieceAlongItsTrack) {
    placeLevel("Section_1_10");
    LevelRunner runner(*engine);
    LevelPlay balloon = LevelPlay::fromRecording({{1.0f, 0, -1}, {3.0f, -1, 0}});
    PlayFeeder popper(balloon, true);
    LevelRunResult r = runner.runInput("Section_1_10", popper, balloon.lastInputSeconds(), 0.5f);
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_EQ(r.taps, 2);

    placeLevel("Section_1_7");
    LevelPlay drag;
    drag.gestures.push_back({Gesture::Kind::Drag, 30, 0, 1.0f});
    PlayFeeder dragger(drag, true);
    runner.runInput("Section_1_7", dragger, drag.lastInputSeconds(), 0.1f);
    EXPECT_TRUE(dragger.problem().empty()) << dragger.problem();
    GameObject* block = GameObject::find("sprites/block");
    ASSERT_NE(block, nullptr);
    EXPECT_NEAR(block->transform().position().y, -3.0f, 0.05f);  // the top of its track
}

}  // namespace
}  // namespace douse::test
