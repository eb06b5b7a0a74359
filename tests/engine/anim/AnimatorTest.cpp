/*
 * Drives animators built from JSON controllers and checks the states they reach, the events they
 * send and the values they write to the scene. The fixture parses an inline controller onto a game
 * object; a test then sets parameters, advances time through runtime frames or by calling step on
 * one animator, and reads the result back. Helper components on the same objects record events and
 * alpha values. A log sink collects lines other than Info, so tests can demand an exact count or
 * silence. Tests of controller files point the loader's shared resource root at a temporary
 * folder, and the fixture sets it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace douse;

namespace {

// A button that jumps, lands and idles; "armed" gates the jump.
const char* kJumper = R"({
  "bools": { "armed": true },
  "clips": {
    "Idle": { "length": 1, "loop": true },
    "Jump": { "length": 0.5 }
  },
  "layers": [ {
    "defaultState": "Idle",
    "states": [
      { "name": "Idle", "clip": "Idle", "transitions": [
          { "to": "Jump", "conditions": [ { "trigger": "jump" }, { "bool": "armed" } ] },
          { "to": "Wave", "hasExitTime": true, "exitTime": 0.5,
            "conditions": [ { "bool": "wave" } ] } ] },
      { "name": "Jump", "clip": "Jump", "transitions": [
          { "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] },
      { "name": "Wave", "clip": { "length": 2 } }
    ],
    "anyState": [ { "to": "Wave", "conditions": [ { "trigger": "waveNow" } ] } ]
  } ]
})";

// Keeps received events in order as text, so a test can compare a whole sequence at once: b with
// argument x becomes b(x), and an event without an argument stays a bare name. The reaction runs
// inside the animator's callback, which lets a test change state while events are still being
// sent.
struct Recorder : Component, AnimationEventReceiver {
    std::vector<std::string> calls;
    std::function<void(const std::string&)> reaction;
    void onAnimationEvent(const std::string& name, const std::string& argument) override {
        calls.push_back(argument.empty() ? name : name + "(" + argument + ")");
        // Calling an empty std::function throws, and the test of event order sets no reaction.
        if (reaction) reaction(name);
    }
};

// Starts at -1, which alpha keys between 0 and 1 cannot produce, so a probe that was not written
// to can be told from one set to 0.
struct AlphaProbe : Component, AlphaTarget {
    float value = -1.0f;
    float alpha() const override { return value; }
    void setAlpha(float a) override { value = a; }
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this and writes to logLines, so it has to be removed before the
        // fixture is destroyed.
        sink = Log::addSink([this](LogLevel level, std::string_view line) {
            // Info lines are dropped, so a count of one means one notable message, whatever else
            // is logged for information.
            if (level != LogLevel::Info) logLines.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::removeSink(sink);
        // The root is static and outlives the test. Left alone, it would send later loads to this
        // test's temporary folder.
        AnimatorControllerLoader::setResourceRoot("content");
    }

    // Parses the controller from text, without a file. Pass an object when other components have
    // to sit beside the animator, such as a Recorder or an AlphaProbe; with null a new object is
    // made.
    Animator* makeAnimator(const char* json, GameObject* go = nullptr) {
        if (!go) go = GameObject::create("animated");
        auto* animator = go->addComponent<Animator>();
        animator->setController(AnimatorControllerLoader::parse(json, "test"));
        return animator;
    }
    // The default of 0.25 s is exact in binary, so sums of it land exactly on exit and event times
    // instead of just beside them.
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }

    Runtime runtime;
    int sink = 0;
    std::vector<std::string> logLines;
};

// The first frame stays in Idle, the second takes the trigger and enters Jump at 0, and the next
// two add 0.25 s each to the 0.5 s clip. The second of those reaches normalized time 1, where the
// unconditional exit to Idle is due.
TEST_F(AnimatorTest, TriggerTransitionsThenExitTimeReturns) {
    Animator* a = makeAnimator(kJumper);
    // The default state is current as soon as the controller is set, before a frame has run.
    EXPECT_EQ(a->currentStateName(), "Idle");
    frames(1);
    EXPECT_TRUE(a->isInState("Idle"));

    a->setTrigger("jump");
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Jump");
    EXPECT_FALSE(a->isTriggerSet("jump"));  // consumed by the transition
    // The frame that takes the transition spends none of its 0.25 s on Jump; otherwise this would
    // read 0.5.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(a->currentClipLength(), 0.5f);

    frames(1);  // 0.25 of 0.5 s
    EXPECT_EQ(a->currentStateName(), "Jump");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    frames(1);  // reaches exit time 1
    EXPECT_EQ(a->currentStateName(), "Idle");
    // A full second of Idle also passes the 0.5 exit fraction, but Wave is not entered because its
    // condition is not true.
    frames(4);
    EXPECT_EQ(a->currentStateName(), "Idle");  // no second jump from one trigger
}

// A trigger is used up only by a transition that is taken. While armed is false, Idle to Jump
// lacks one of its two conditions, so jump stays set from frame to frame.
TEST_F(AnimatorTest, TriggerWithoutMatchingTransitionWaitsUntilConsumedOrReset) {
    Animator* a = makeAnimator(kJumper);
    a->setBool("armed", false);
    a->setTrigger("jump");
    frames(3);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->isTriggerSet("jump"));  // its transition is blocked: the trigger waits

    // Arming is enough: the trigger set three frames earlier completes the pair of conditions.
    a->setBool("armed", true);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Jump");
    EXPECT_FALSE(a->isTriggerSet("jump"));

    // In Jump no transition uses "jump": it stays set and fires once back in Idle.
    a->setTrigger("jump");
    // Jump needs both frames for its 0.5 s. The frame that returns to Idle does not go on to take
    // Idle's own jump transition as well, so the trigger is still set afterwards.
    frames(2);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->isTriggerSet("jump"));
    a->resetTrigger("jump");
    // armed is still true, so without the reset the first of these frames would enter Jump.
    frames(2);
    EXPECT_EQ(a->currentStateName(), "Idle");
}

// On a looping clip an exitTime of 0.5 gives exit points at 0.5, 1.5, 2.5 and so on, and the
// condition counts only in a step that reaches one. A bool that turns true at 0.75 therefore has
// to wait until 1.5.
TEST_F(AnimatorTest, LoopingExitTimeFiresOnlyWhenALoopPassesTheFraction) {
    Animator* a = makeAnimator(kJumper);
    // step advances this animator alone, without a runtime frame, so the test can pick uneven time
    // steps.
    a->step(0.75f);  // past 0.5 of the first loop with "wave" still false
    a->setBool("wave", true);
    a->step(0.5f);  // 1.25: not yet at 1.5
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->step(0.25f);  // 1.5: this loop passes the exit fraction
    EXPECT_EQ(a->currentStateName(), "Wave");
}

TEST_F(AnimatorTest, AnyStateTransitionSkipsItselfAndPlayJumps) {
    Animator* a = makeAnimator(kJumper);
    // This transition comes from the layer's anyState list, so Idle needs no entry of its own for
    // it.
    a->setTrigger("waveNow");
    a->step(0.25f);
    EXPECT_EQ(a->currentStateName(), "Wave");
    a->setTrigger("waveNow");
    // 0.25 s of Wave's 2 s gives 0.125; entering Wave again would have left 0.
    a->step(0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.125f);  // not restarted by a self transition
    EXPECT_TRUE(a->isTriggerSet("waveNow"));

    // play switches at once, with no step in between. The last argument is a normalized start: 0.5
    // is 0.25 s into the 0.5 s clip.
    a->play("Jump", 0, 0.5f);
    EXPECT_EQ(a->currentStateName(), "Jump");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(a->clipLength("Wave"), 2.0f);
    EXPECT_FLOAT_EQ(a->clipLength("Nope"), 0.0f);

    // An unknown name leaves the current state as it was and is reported in the log.
    a->play("Nope");
    EXPECT_EQ(a->currentStateName(), "Jump");
    // ASSERT, because the next line indexes the first entry and must not run on an empty list.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Nope"), std::string::npos);
}

TEST_F(AnimatorTest, DisablingResetsStateAndParametersUnlessKept) {
    Animator* a = makeAnimator(kJumper);
    a->play("Wave");
    // The file sets armed to true, so false makes a reset visible.
    a->setBool("armed", false);
    a->gameObject()->setActive(false);
    a->gameObject()->setActive(true);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_TRUE(a->getBool("armed"));  // back to the file's default

    // The same round trip with the flag set: Wave survives, where the first time the animator went
    // back to Idle.
    a->keepStateOnDisable = true;
    a->play("Wave");
    a->gameObject()->setActive(false);
    a->gameObject()->setActive(true);
    EXPECT_EQ(a->currentStateName(), "Wave");
}

// Tick lists its events out of time order, so sorting them is covered too. With no defaultState,
// the first state in the list is entered. The end event of Once lies exactly on the clip's length,
// so it is due only when the clip reaches its end.
const char* kTicker = R"({
  "layers": [ { "states": [
    { "name": "Tick", "clip": { "length": 1, "loop": true, "events": [
        { "time": 0.75, "function": "d" },
        { "time": 0, "function": "a" },
        { "time": 0.25, "function": "b", "argument": "x" },
        { "time": 0.5, "function": "c" } ] } },
    { "name": "Once", "clip": { "length": 0.5, "events": [
        { "time": 0.5, "function": "end" } ] } }
  ] } ]
})";

// A step sends the events later than the previous time, up to and including the new one. The event
// at 0 has no earlier time before it and comes with the first step after entry.
TEST_F(AnimatorTest, EventsFireOnceInTimeOrderAcrossFramesAndLoops) {
    GameObject* go = GameObject::create("ticker");
    auto* rec = go->addComponent<Recorder>();
    Animator* a = makeAnimator(kTicker, go);
    struct Step {
        float seconds;
        std::vector<std::string> expected;
    };
    // The steps add up to 0.25, 0.375, 0.875, 1, 3 and 3 s. At 1 s the loop ends and the next
    // loop's a is due at the same moment, so it belongs to this step and not to the following one.
    // Between 1 and 3 s, a is due at 2 and again at 3.
    const std::vector<Step> steps = {
        {0.25f, {"a", "b(x)"}},            // entry event at 0, then one ending exactly on 0.25
        {0.125f, {}},                       // 0.25 is not fired twice
        {0.5f, {"c", "d"}},                 // several in one step
        {0.125f, {"a"}},                    // the loop wraps at exactly 1.0
        {2.0f, {"b(x)", "c", "d", "a", "b(x)", "c", "d", "a"}},  // two whole loops in one step
        {0.0f, {}},
    };
    for (const Step& s : steps) {
        // Cleared before the step, so each comparison sees that step's events alone.
        rec->calls.clear();
        a->step(s.seconds);
        EXPECT_EQ(rec->calls, s.expected) << "after a step of " << s.seconds;
    }

    // A clip that does not loop fires its end event once, however long it is held.
    a->play("Once");
    rec->calls.clear();
    // 1.5 s in all, three times the clip's length. The end event is due in the second step; the
    // other four must not repeat it.
    for (int i = 0; i < 6; ++i) a->step(0.25f);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"end"}));
}

TEST_F(AnimatorTest, ReceiverThatChangesStateStopsTheRestOfTheOldEvents) {
    GameObject* go = GameObject::create("ticker");
    auto* rec = go->addComponent<Recorder>();
    Animator* a = makeAnimator(kTicker, go);
    // The reaction gets the bare function name, so it compares with b although calls holds b(x).
    rec->reaction = [&](const std::string& name) {
        if (name == "b") a->play("Once");
    };
    // Without the change of state, 0.9 s would send a, b, c and d. After b there is 0.65 s of the
    // step left, enough to carry Once past its end at 0.5, yet no end event is expected: the
    // remainder is not played in the new state.
    a->step(0.9f);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"a", "b(x)"}));
    EXPECT_EQ(a->currentStateName(), "Once");
}

TEST_F(AnimatorTest, UnscaledModeRunsAtTimeScaleZeroWhileNormalStandsStill) {
    // Open's transition gives no exitTime. It is not taken halfway through the clip, but it is at
    // the end.
    const char* dialog = R"({ "layers": [ { "states": [
        { "name": "Open", "clip": { "length": 0.5 },
          "transitions": [ { "to": "Shown", "hasExitTime": true } ] },
        { "name": "Shown" } ] } ] })";
    // The two animators differ only in updateMode, so a difference in state comes from the clock
    // they follow.
    Animator* normal = makeAnimator(dialog);
    Animator* unscaled = makeAnimator(dialog);
    unscaled->updateMode = Animator::UpdateMode::UnscaledTime;
    Time::setTimeScale(0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(unscaled->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(normal->normalizedTime(), 0.0f);
    frames(1);
    EXPECT_EQ(unscaled->currentStateName(), "Shown");
    EXPECT_EQ(normal->currentStateName(), "Open");
    // The normal animator still stands at 0, so it needs two full frames of 0.25 s to finish its
    // 0.5 s clip.
    Time::setTimeScale(1.0f);
    frames(2);
    EXPECT_EQ(normal->currentStateName(), "Shown");
}

TEST_F(AnimatorTest, KeysDriveTransformAlphaAndActiveOfChildrenByPath) {
    // Paths start from the animator's object: an empty one is the object itself, Panel/Button a
    // grandchild. Missing/Child matches nothing in the scene and has to be passed over silently,
    // since the log must be empty at the end.
    const char* cover = R"({ "layers": [ { "states": [ { "name": "In", "clip": { "length": 1, "tracks": [
        { "path": "", "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [2, 4] } ] },
        { "path": "Panel", "property": "alpha", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] },
        { "path": "Panel", "property": "rotation", "keys": [ { "time": 0.5, "value": 90 }, { "time": 1, "value": 180 } ] },
        { "path": "Panel", "property": "scale", "keys": [ { "time": 0, "value": [1, 1] }, { "time": 1, "value": [3, 2] } ] },
        { "path": "Panel/Button", "property": "active", "keys": [ { "time": 0, "value": false }, { "time": 0.5, "value": true } ] },
        { "path": "Missing/Child", "property": "active", "keys": [ { "time": 0, "value": false } ] }
    ] } } ] } ] })";
    GameObject* root = GameObject::create("Cover");
    GameObject* panel = GameObject::create("Panel", &root->transform());
    GameObject* button = GameObject::create("Button", &panel->transform());
    auto* rootAlpha = root->addComponent<AlphaProbe>();
    auto* panelAlpha1 = panel->addComponent<AlphaProbe>();
    auto* panelAlpha2 = panel->addComponent<AlphaProbe>();
    Animator* a = makeAnimator(cover, root);

    // A quarter of the way through, position is 0.25 of (2, 4), and scale is 1 + 2 * 0.25 = 1.5 by
    // 1 + 1 * 0.25 = 1.25.
    a->step(0.25f);
    EXPECT_EQ(root->transform().localPosition(), Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(panelAlpha1->value, 0.25f);
    EXPECT_FLOAT_EQ(panelAlpha2->value, 0.25f);  // every alpha target on the object
    EXPECT_FLOAT_EQ(rootAlpha->value, -1.0f);     // others untouched
    EXPECT_FLOAT_EQ(panel->transform().localRotation(), 90.0f);  // held before the first key
    EXPECT_EQ(panel->transform().localScale(), Vec2(1.5f, 1.25f));
    EXPECT_FALSE(button->activeSelf());

    // Brings the time to 0.49 s, just short of the active key at 0.5.
    a->step(0.24f);
    EXPECT_FALSE(button->activeSelf());  // step keys: no blending towards true
    a->step(0.01f);
    EXPECT_TRUE(button->activeSelf());
    // 0.24 and 0.01 have no exact float form, so the time may be a little off 0.5 and the angle
    // gets a tolerance.
    EXPECT_NEAR(panel->transform().localRotation(), 90.0f, 1e-4f);

    a->step(2.0f);  // held at the end of a clip that does not loop
    EXPECT_EQ(root->transform().localPosition(), Vec2(2.0f, 4.0f));
    EXPECT_FLOAT_EQ(panelAlpha1->value, 1.0f);
    EXPECT_FLOAT_EQ(panel->transform().localRotation(), 180.0f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AnimatorTest, ControllerFilesLoadOnceAndBadOnesAreLoggedAndLeaveTheAnimatorIdle) {
    test::TempDir temp("animator");
    auto dir = temp.path();
    std::filesystem::create_directories(dir / "Anims");
    AnimatorControllerLoader::setResourceRoot(dir.string());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / "Anims" / (name + ".json")) << text;
    };
    write("Good", kJumper);
    auto first = AnimatorControllerLoader::load("Anims/Good");
    ASSERT_NE(first, nullptr);
    // Equal pointers mean the second load hands out the same controller object.
    EXPECT_EQ(AnimatorControllerLoader::load("Anims/Good"), first);

    GameObject* go = GameObject::create("fromFile");
    auto* a = go->addComponent<Animator>();
    // Only the path is set here; the file is loaded during the frame that follows.
    a->controllerPath = "Anims/Good";
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Idle");

    // Each name serves as file name, object name and the text looked for in the log.
    // SpinningTransition has neither a condition nor an exit time, so nothing would hold it back
    // from one update to the next. 1e300 and 3.5e38 are finite as doubles but exceed the largest
    // float, about 3.4e38.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"NotJson", "{ \"layers\": [ "},
        {"NoLayers", "{ \"clips\": {} }"},
        {"BadProperty", R"({ "layers": [ { "states": [ { "name": "A", "clip": { "length": 1,
            "tracks": [ { "property": "colour", "keys": [ { "time": 0, "value": 1 } ] } ] } } ] } ] })"},
        {"UnknownTarget", R"({ "layers": [ { "states": [ { "name": "A",
            "transitions": [ { "to": "B", "hasExitTime": true } ] } ] } ] })"},
        {"SpinningTransition", R"({ "layers": [ { "states": [ { "name": "A" }, { "name": "B" } ],
            "anyState": [ { "to": "B" } ] } ] })"},
        {"WrongKind", R"({ "layers": [ { "states": [ { "name": "A", "speed": "fast" } ] } ] })"},
        {"EventPastEnd", R"({ "layers": [ { "states": [ { "name": "A", "clip": { "length": 1,
            "events": [ { "time": 2, "function": "f" } ] } } ] } ] })"},
        // Numbers outside what a clip can mean, and nesting without end.
        {"KeyAtInfinity", R"({ "layers": [ { "states": [ { "name": "A", "clip": { "length": 1,
            "tracks": [ { "property": "position", "keys": [ { "time": 1e300, "value": [0, 0] } ] } ] } } ] } ] })"},
        {"HugeValue", R"({ "layers": [ { "states": [ { "name": "A", "clip": { "length": 1,
            "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": [3.5e38, 1] } ] } ] } } ] } ] })"},
        {"RunawaySpeed", R"({ "layers": [ { "states": [ { "name": "A", "speed": 1e9 } ] } ] })"},
        {"Nested", std::string(200, '[') + std::string(200, ']')},
        {"Missing", ""},
    };
    for (const auto& [name, text] : bad) {
        // Missing gets no file, which covers a path that does not exist.
        if (name != "Missing") write(name, text);
        logLines.clear();
        GameObject* broken = GameObject::create(name);
        auto* animator = broken->addComponent<Animator>();
        animator->controllerPath = "Anims/" + name;
        // Two frames, so that a failed load reported again on the next update would show up in the
        // count.
        frames(2);
        EXPECT_EQ(animator->currentStateName(), "") << name;
        EXPECT_EQ(animator->layerCount(), 0) << name;
        // On an animator without layers these calls must add no log line; the count below includes
        // them.
        animator->setTrigger("x");
        animator->play("A");
        ASSERT_EQ(logLines.size(), 1u) << name;  // one error, reported once
        EXPECT_NE(logLines[0].find(name + ".json"), std::string::npos) << logLines[0];
    }
}

}  // namespace

// Parameters set while there is no controller yet have to survive its loading instead of being
// replaced by the file's defaults.
TEST_F(AnimatorTest, ParametersSetBeforeTheControllerFileLoadsAreKept) {
    test::TempDir temp("animator-early");
    std::filesystem::create_directories(temp.path() / "Anims");
    std::ofstream(temp.path() / "Anims" / "Jumper.json") << kJumper;
    AnimatorControllerLoader::setResourceRoot(temp.path().string());
    auto* animator = GameObject::create("early")->addComponent<Animator>();
    animator->controllerPath = "Anims/Jumper";
    animator->setBool("armed", true);
    animator->setTrigger("jump");  // before the first update loads the file
    // This one frame loads the file, starts in Idle and takes the jump. If loading cleared the
    // trigger, the animator would still be in Idle.
    frames(1);
    EXPECT_TRUE(animator->isInState("Jump"));
}
