/*
 * Exercises loading scenes and templates from JSON files under a root folder: what gets built,
 * when the hooks run, and the exact text of each failure. The fixture installs a SceneFile on the
 * runtime's scenes, so loadSceneNow and Templates::instantiate both read through it. That
 * installed path reports a failure as a false or null result plus an error line, which a log sink
 * gathers; calling loadScene on a SceneFile directly throws a SceneError instead. The test
 * components receive the parsed fields, and some record their hooks or what they saw at awake, so
 * order can be checked as well as values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Templates.h"
#include "tests/support/TestSupport.h"

using namespace douse;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Shared by all probes and longer-lived than a single test, so SetUp empties it; a test that loads
// twice clears it again in between.
std::vector<std::string> events;

// Writes its hooks under its label into one list, which shows both which objects woke and in what
// order.
struct SceneProbe : Component {
    std::string label;
    void awake() override { events.push_back(label + ":awake"); }
    void onEnable() override { events.push_back(label + ":enable"); }
};

struct SceneMover : Component {
    float speed = 0;
};

enum class Mode { Slow, Fast };

// One field of every kind the files can hold; awake records what it saw.
struct SceneKinds : Component {
    bool flag = false;
    int count = 0;
    float mass = 0;
    double precise = 0;
    std::string label;
    Vec2 offset;
    Color tint, shade;
    std::vector<int> steps;
    std::vector<float> weights;
    std::vector<std::string> words;
    std::vector<Vec2> path;
    std::string settings;
    Mode mode = Mode::Slow;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    Ref<SceneMover> mover;

    // The starting values below differ from the nested fixture's data, so the ways to fail can be
    // told apart: massAtAwake stays -1 if awake never ran, and becomes 0 if it ran before mass was
    // read.
    bool awoken = false;
    float massAtAwake = -1;
    GameObject* targetAtAwake = nullptr;
    SceneMover* moverAtAwake = nullptr;
    // Takes raw copies at this moment. Checking the fields after the load could not tell
    // references resolved before awake from ones filled in later; these copies can.
    void awake() override {
        awoken = true;
        massAtAwake = mass;
        targetAtAwake = target.get();
        moverAtAwake = mover.get();
    }
};

// The names given here are what the files write under "type", and the keys are what the error
// messages quote. Renaming one breaks both the fixtures and the expected messages.
void registerTestComponents() {
    ComponentRegistry::add<SceneProbe>("SceneProbe", [](SceneProbe& p, FieldReader& f) { f.read("label", p.label); });
    ComponentRegistry::add<SceneMover>("SceneMover", [](SceneMover& m, FieldReader& f) { f.read("speed", m.speed); });
    ComponentRegistry::add<SceneKinds>("SceneKinds", [](SceneKinds& k, FieldReader& f) {
        f.read("flag", k.flag);
        f.read("count", k.count);
        f.read("mass", k.mass);
        f.read("precise", k.precise);
        f.read("label", k.label);
        f.read("offset", k.offset);
        f.read("tint", k.tint);
        f.read("shade", k.shade);
        f.read("steps", k.steps);
        f.read("weights", k.weights);
        f.read("words", k.words);
        f.read("path", k.path);
        // Keeps the value as JSON text instead of converting it: the nested scene expects the
        // string {"k":[1,2]}. Numbers inside it are still held to a limit, as the out-of-range
        // cases show.
        f.readJsonText("settings", k.settings);
        // A word outside this table fails the load; the bad_enum case gets there with "sideways".
        f.readEnum("mode", k.mode, {{"slow", Mode::Slow}, {"fast", Mode::Fast}});
        f.read("target", k.target);
        f.read("targets", k.targets);
        f.read("mover", k.mover);
    });
}

// Built from this source file's path as the compiler saw it, so the fixtures folder must still lie
// next to the source when the tests run.
std::filesystem::path fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

// Positions that went through a parent's rotation and scale carry rounding errors, so each axis is
// compared within 1e-4 rather than exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestComponents();
        events.clear();
        files.install(runtime.scenes());
        // The sink holds a pointer to this fixture, which is why TearDown must remove it. Warnings
        // are dropped so that tests can count errors exactly.
        sink = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::removeSink(sink);
        // Templates is reached through static calls and would otherwise carry this fixture's
        // source into the next test. After clear, instantiate fails with "no scene files
        // installed".
        Templates::clear();
    }

    // Finds an object by path: the part before the first slash names a root, the rest goes to
    // Transform::find. For "level/sprites/box1" that is root "level" and child path
    // "sprites/box1". The first root with a matching name decides, so a child missing there gives
    // null even if a later root has the same name.
    GameObject* object(const std::string& path) {
        auto slash = path.find('/');
        for (auto& root : runtime.scenes().activeScene().roots())
            if (root->name() == path.substr(0, slash)) {
                if (slash == std::string::npos) return root.get();
                Transform* t = root->transform().find(path.substr(slash + 1));
                return t ? &t->gameObject() : nullptr;
            }
        return nullptr;
    }

    Runtime runtime;
    SceneFile files{fixtures()};
    int sink = 0;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(SceneFileTest, BuildsNestedObjectsWithEveryFieldKind) {
    // The return value only says that the load failed, so the first logged error is printed with
    // it. The ASSERT also keeps the lookups below from running on a scene that is not there.
    ASSERT_TRUE(runtime.scenes().loadSceneNow("nested")) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(runtime.scenes().activeSceneName(), "nested");
    ASSERT_EQ(runtime.scenes().activeScene().rootCount(), 2);

    GameObject* level = object("level");
    GameObject* box = object("level/sprites/box1");
    GameObject* goal = object("goal");
    ASSERT_TRUE(level && box && goal);
    EXPECT_EQ(level->tag(), "Level");
    EXPECT_EQ(goal->tag(), "Untagged");
    // sprites sits at (1, 2), turned 90 degrees and scaled 2: box1's local (1, 0) lands at (1, 4).
    expectNear(box->transform().position(), {1, 4});
    EXPECT_FLOAT_EQ(box->transform().rotation(), 90);
    EXPECT_FALSE(object("level/hidden")->activeSelf());

    auto* k = level->getComponent<SceneKinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, 7);
    EXPECT_FLOAT_EQ(k->mass, 2.5f);
    EXPECT_DOUBLE_EQ(k->precise, 0.125);
    EXPECT_EQ(k->label, "hello");
    EXPECT_EQ(k->offset, Vec2(1, -2));
    EXPECT_EQ(k->tint, Color::fromBytes(255, 128, 0, 64));
    EXPECT_EQ(k->shade, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(k->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k->weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(k->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(k->path, (std::vector<Vec2>{{0, 0}, {1, 2}}));
    EXPECT_EQ(k->settings, R"({"k":[1,2]})");
    EXPECT_EQ(k->mode, Mode::Fast);
    // goal comes after level in the file.
    EXPECT_EQ(k->target.get(), goal);
    // A null entry keeps its place in the list, so the elements after it do not move up: goal,
    // nothing, level.
    ASSERT_EQ(k->targets.size(), 3u);
    EXPECT_EQ(k->targets[0].get(), goal);
    EXPECT_EQ(k->targets[1].get(), nullptr);
    EXPECT_EQ(k->targets[2].get(), level);
    // mover is typed as a component, so the reference must resolve to the SceneMover sitting on
    // goal, not to goal itself.
    EXPECT_EQ(k->mover.get(), goal->getComponent<SceneMover>());
    EXPECT_FLOAT_EQ(goal->getComponent<SceneMover>()->speed, 3);
}

// target points at goal, which is built after level. Finding it in the copy made by level's awake
// shows that references are resolved once the objects exist but before the hooks run; waking each
// object as soon as it was built would leave null here.
TEST_F(SceneFileTest, AwakeSeesFieldsAndReferencesAlreadySet) {
    ASSERT_TRUE(runtime.scenes().loadSceneNow("nested"));
    auto* k = object("level")->getComponent<SceneKinds>();
    ASSERT_TRUE(k->awoken);
    EXPECT_FLOAT_EQ(k->massAtAwake, 2.5f);
    EXPECT_EQ(k->targetAtAwake, object("goal"));
    EXPECT_EQ(k->moverAtAwake, object("goal")->getComponent<SceneMover>());
    // Labels are fields too: a hook with an empty label would mean awake ran before reading.
    // The inactive object does not awake, the disabled component awakes but is not enabled.
    EXPECT_EQ(events, (std::vector<std::string>{"box:awake", "box:enable", "goal:awake"}));
    // The disabled state is why the list above has "goal:awake" without a "goal:enable".
    EXPECT_FALSE(object("goal")->getComponents<SceneProbe>().front()->enabled());
}

// Ids inside a template belong to one instance, while ids in an override belong to the file that
// wrote the override. The three roots cover an instance without a changed lid, one whose lid the
// scene overrides, and a template that holds another instance.
TEST_F(SceneFileTest, TemplateInstancesInASceneHaveTheirOwnIdsAndOverrides) {
    ASSERT_TRUE(runtime.scenes().loadSceneNow("with_templates")) << (errors.empty() ? "" : errors.front());
    auto& roots = runtime.scenes().activeScene().roots();
    ASSERT_EQ(roots.size(), 3u);
    GameObject* a = roots[0].get();
    GameObject* b = roots[1].get();
    GameObject* crate = roots[2].get();
    EXPECT_EQ(a->name(), "boxA");
    EXPECT_EQ(a->tag(), "Prop");
    EXPECT_EQ(b->name(), "box");  // the template's own name
    EXPECT_EQ(b->tag(), "Special");
    EXPECT_EQ(a->transform().localPosition(), Vec2(5, 0));
    EXPECT_FLOAT_EQ(b->transform().localRotation(), 45);

    // "self" inside the template means each instance's own root.
    auto* lidA = a->transform().find("lid")->gameObject().getComponent<SceneKinds>();
    EXPECT_EQ(lidA->target.get(), a);
    EXPECT_EQ(lidA->label, "lid");
    // The override is written in the scene, so its reference uses the scene's ids.
    auto* lidB = b->transform().find("lid")->gameObject().getComponent<SceneKinds>();
    // The override sets target and count, yet the label checked below is still the template's
    // "lid": overriding a component merges field by field and does not replace it.
    EXPECT_EQ(lidB->target.get(), a);
    EXPECT_EQ(lidB->count, 4);
    EXPECT_EQ(lidB->label, "lid");
    // One probe comes from the template and one from the scene. Added components go after the
    // template's own, so the new one is at index 1.
    ASSERT_EQ(b->getComponents<SceneProbe>().size(), 2u);
    EXPECT_EQ(b->getComponents<SceneProbe>()[1]->label, "added");

    // A template inside a template, overridden by the outer one.
    GameObject* inner = &crate->transform().find("inner")->gameObject();
    EXPECT_EQ(crate->getComponent<SceneKinds>()->target.get(), inner);
    auto* innerLid = inner->transform().find("lid")->gameObject().getComponent<SceneKinds>();
    EXPECT_EQ(innerLid->label, "crate lid");
    // Same rule as for lidB, one level down: the outer template wrote this reference, so it
    // resolves among the outer template's ids and gives crate rather than inner.
    EXPECT_EQ(innerLid->target.get(), crate);
    EXPECT_FLOAT_EQ(inner->getComponent<SceneMover>()->speed, 9);
    EXPECT_FALSE(inner->getComponent<SceneMover>()->enabled());
    EXPECT_EQ(inner->transform().localPosition(), Vec2(2, 0));
}

// Position and angle are world values even when a parent is given. The holder sits at (10, 0)
// turned 90 degrees, so the world point (10, 5) is an offset of (0, 5), which turned back by 90
// degrees is local (5, 0); the local angle is 135 - 90 = 45.
TEST_F(SceneFileTest, InstantiatePlacesEachInstanceInTheWorldAndAwakesItOnce) {
    GameObject* first = Templates::instantiate("Props/box", {3, 4}, 30);
    ASSERT_NE(first, nullptr) << (errors.empty() ? "" : errors.front());
    GameObject* parent = GameObject::create("holder");
    parent->transform().setLocalPosition({10, 0});
    parent->transform().setLocalRotation(90);
    GameObject* second = Templates::instantiate("Props/box", {10, 5}, 135, &parent->transform());
    ASSERT_NE(second, nullptr);

    EXPECT_EQ(first->transform().parent(), nullptr);
    // Without a parent the instance becomes a root of the active scene; it was made before the
    // holder, so it has index 0.
    EXPECT_EQ(runtime.scenes().activeScene().rootIndex(first), 0);
    expectNear(first->transform().position(), {3, 4});
    EXPECT_FLOAT_EQ(first->transform().rotation(), 30);
    EXPECT_EQ(second->transform().parent(), &parent->transform());
    expectNear(second->transform().position(), {10, 5});
    expectNear(second->transform().localPosition(), {5, 0});
    EXPECT_FLOAT_EQ(second->transform().localRotation(), 45);

    // Each lid points at its own instance, and saw it at awake.
    auto* lid1 = first->transform().find("lid")->gameObject().getComponent<SceneKinds>();
    auto* lid2 = second->transform().find("lid")->gameObject().getComponent<SceneKinds>();
    EXPECT_EQ(lid1->target.get(), first);
    EXPECT_EQ(lid2->target.get(), second);
    EXPECT_EQ(lid2->targetAtAwake, second);
    EXPECT_EQ(events, (std::vector<std::string>{"box:awake", "box:enable", "box:awake", "box:enable"}));
    // Two instances of the same name leave a single cache entry.
    EXPECT_EQ(files.cachedTemplateCount(), 1);
}

// Awake is put off here, not skipped: activating the parent runs both hooks, once. The lid's
// reference is checked through targetAtAwake because it must already be set when that late awake
// comes.
TEST_F(SceneFileTest, InstantiateUnderAnInactiveParentWaitsForActivation) {
    GameObject* parent = GameObject::create("holder");
    parent->setActive(false);
    GameObject* box = Templates::instantiate("Props/box", {0, 0}, 0, &parent->transform());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(events.empty());
    parent->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"box:awake", "box:enable"}));
    EXPECT_EQ(box->transform().find("lid")->gameObject().getComponent<SceneKinds>()->targetAtAwake, box);
}

TEST_F(SceneFileTest, FailedInstantiateLogsAndLeavesNothingBehind) {
    GameObject* parent = GameObject::create("holder");
    // Counted after the holder is made, so that the comparison below fails if a broken instance
    // stays behind as a root.
    int roots = runtime.scenes().activeScene().rootCount();

    EXPECT_EQ(Templates::instantiate("Props/nope", {0, 0}, 0), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The outer part says what was attempted and the inner part why it failed. Paths are shown
    // from the root folder's own name on, "fixtures/...", so the text is the same wherever the
    // sources lie.
    EXPECT_EQ(errors[0], "cannot instantiate template \"Props/nope\": template \"Props/nope\": "
                         "file not found (fixtures/Templates/Props/nope.json)");

    // Fails only once everything is built, when the reference is looked up.
    EXPECT_EQ(Templates::instantiate("Bad/late_error", {0, 0}, 0, &parent->transform()), nullptr);
    // Tried with and without a parent, because a half-built instance could be left in two places:
    // among the holder's children or among the scene's roots. Both are checked below.
    EXPECT_EQ(Templates::instantiate("Bad/late_error", {0, 0}, 0), nullptr);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[1], "cannot instantiate template \"Bad/late_error\": fixtures/Templates/Bad/late_error.json: "
                         "object \"holder/broken/child\": component \"SceneKinds\": field \"target\": unknown id \"ghost\"");
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(runtime.scenes().activeScene().rootCount(), roots);
    EXPECT_TRUE(events.empty());
    // Building puts awakes off, and the failed builds must have ended that state too; left on, it
    // would also affect objects made afterwards.
    EXPECT_FALSE(runtime.scenes().isAwakeDeferred());
    // Gives anything the failed builds might have left queued a chance to run while the fixture is
    // still whole.
    runtime.frame(1.0 / 60);

    Templates::clear();
    EXPECT_EQ(Templates::instantiate("Props/box", {0, 0}, 0), nullptr);
    EXPECT_THAT(errors.back(), HasSubstr("no scene files installed"));
}

// The file is overwritten with text that cannot be parsed between two instantiations. The second
// one still succeeds with speed 2, so it can only have come from the copy parsed the first time.
TEST_F(SceneFileTest, TemplateFilesAreParsedOnce) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    auto root = std::filesystem::temp_directory_path() / ("douse_scenefile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Templates");
    // The temporary stream closes at the end of the statement, so the text has reached the file
    // before the next line reads it.
    auto write = [&](const std::string& text) { std::ofstream(root / "Templates" / "drop.json") << text; };
    write(R"({"name": "drop", "components": [{"type": "SceneMover", "speed": 2}]})");
    SceneFile temp(root);
    // Replaces the fixture's own files as the source, so "drop" is looked up under the temporary
    // root.
    temp.install(runtime.scenes());

    GameObject* one = Templates::instantiate("drop", {0, 0}, 0);
    write("not json at all");
    GameObject* two = Templates::instantiate("drop", {1, 0}, 0);
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(root);

    ASSERT_TRUE(one && two);
    EXPECT_FLOAT_EQ(two->getComponent<SceneMover>()->speed, 2);
    EXPECT_EQ(temp.cachedTemplateCount(), 1);
}

TEST_F(SceneFileTest, BadSceneFileKeepsTheOldSceneAndLogsWhy) {
    ASSERT_TRUE(runtime.scenes().loadSceneNow("nested"));
    // Drops the hooks of the good load, so anything found in the list afterwards was caused by the
    // failed one.
    events.clear();
    EXPECT_FALSE(runtime.scenes().loadSceneNow("bad_unknown_ref"));
    EXPECT_EQ(runtime.scenes().activeSceneName(), "nested");
    EXPECT_NE(object("level"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "cannot load scene \"bad_unknown_ref\": fixtures/Scenes/bad_unknown_ref.json: "
                         "object \"a\": component \"SceneKinds\": field \"target\": unknown id \"ghost\"");
    // The half-built scene never woke up.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(runtime.scenes().isAwakeDeferred());
}

// Compares whole messages, which pins their build-up: file, object path, component, field,
// problem. It calls loadScene directly to catch the SceneError itself, without the "cannot load
// scene" prefix that the installed path logs.
TEST_F(SceneFileTest, BadFilesNameTheFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* message;
    };
    // Objects that have no name to show are given by their position, counted from 0:
    // "a/children[1]" is the second child of a. The file named is the one holding the fault, which
    // need not be the scene: the cycle is reported in Cycle/b.json, where the chain comes back to
    // Cycle/a. A reused id is reported on the second object that has it.
    const Case cases[] = {
        {"bad_unknown_type", "fixtures/Scenes/bad_unknown_type.json: object \"a/b\": component \"NoSuchThing\": "
                             "unknown component type"},
        {"bad_unknown_field", "fixtures/Scenes/bad_unknown_field.json: object \"a\": component \"SceneMover\": "
                              "field \"sped\": unknown field"},
        {"bad_object_key", "fixtures/Scenes/bad_object_key.json: object \"a\": field \"chidren\": unknown field"},
        {"bad_top_key", "fixtures/Scenes/bad_top_key.json: field \"camera\": unknown field"},
        {"bad_wrong_kind", "fixtures/Scenes/bad_wrong_kind.json: object \"sprites/box1\": component \"SceneKinds\": "
                           "field \"mass\": expected a number"},
        {"bad_int", "fixtures/Scenes/bad_int.json: object \"a\": component \"SceneKinds\": field \"count\": "
                    "expected an integer"},
        {"bad_colour", "fixtures/Scenes/bad_colour.json: object \"a\": component \"SceneKinds\": field \"tint\": "
                       "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"},
        {"bad_element", "fixtures/Scenes/bad_element.json: object \"a\": component \"SceneKinds\": field \"path\": "
                        "element 1: expected [x, y]"},
        {"bad_enum", "fixtures/Scenes/bad_enum.json: object \"a\": component \"SceneKinds\": field \"mode\": "
                     "unknown value \"sideways\""},
        {"bad_ref_kind", "fixtures/Scenes/bad_ref_kind.json: object \"a\": component \"SceneKinds\": "
                         "field \"target\": expected {\"ref\": \"id\"} or null"},
        {"bad_unknown_ref", "fixtures/Scenes/bad_unknown_ref.json: object \"a\": component \"SceneKinds\": "
                            "field \"target\": unknown id \"ghost\""},
        {"bad_template_ref", "fixtures/Scenes/bad_template_ref.json: object \"c\": component \"SceneKinds\": "
                             "field \"target\": unknown id \"self\""},
        {"bad_duplicate_id", "fixtures/Scenes/bad_duplicate_id.json: object \"b\": duplicate id \"x\""},
        {"bad_missing_name", "fixtures/Scenes/bad_missing_name.json: object \"a/children[1]\": missing \"name\""},
        {"bad_missing_template", "fixtures/Scenes/bad_missing_template.json: object \"crate\": "
                                 "template \"Props/nope\": file not found (fixtures/Templates/Props/nope.json)"},
        {"bad_override_path", "fixtures/Scenes/bad_override_path.json: object \"box\": overrides[0]: "
                              "no object at path \"nope\""},
        {"bad_override_type", "fixtures/Scenes/bad_override_type.json: object \"box/lid\": "
                              "component \"SceneMover\": no such component to override"},
        {"bad_cycle", "fixtures/Templates/Cycle/b.json: object \"loop/b/again/children[0]\": "
                      "template cycle: Cycle/a -> Cycle/b -> Cycle/a"},
        {"missing_scene", "fixtures/Scenes/missing_scene.json: file not found"},
    };
    for (const Case& c : cases) {
        // Puts the scene's name on each failure below. ADD_FAILURE does not end the test, so the
        // remaining cases still run.
        SCOPED_TRACE(c.scene);
        try {
            files.loadScene(c.scene);
            ADD_FAILURE() << "loaded without an error";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The parser's own words, with the line and column of the stray comma.
    try {
        files.loadScene("bad_json");
        ADD_FAILURE() << "loaded without an error";
    } catch (const SceneError& e) {
        // Only the start is compared; what the parser says after the position may change without
        // breaking the test.
        EXPECT_THAT(e.what(), StartsWith("fixtures/Scenes/bad_json.json: bad JSON: parse error at line 3, column 18:"));
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(runtime.scenes().isAwakeDeferred());
}

namespace {

// An ofstream does not create folders, and opening a file in a missing one fails without an
// exception, so the folders are made first. An existing file is replaced.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

// Every number of a file is finite and inside a limit, so nothing downstream overflows; the
// load fails at the field instead.
TEST_F(SceneFileTest, NumbersOutsideTheirLimitsFailAtTheField) {
    struct Case {
        const char* fields;  // of a SceneKinds component on object "a"
        const char* message;
    };
    // The values are picked so that a check made too late would miss them. 3.5e38 is beyond the
    // largest float, while -1e300 is an ordinary double. 18446744073709551615 is 2^64 - 1, which
    // cut down to a 32-bit int becomes -1 and would look valid, so the limit has to be applied
    // before narrowing. In "settings" the message quotes the number itself, as the field's key
    // alone would not lead to it.
    const Case cases[] = {
        {R"("mass": 3.5e38)", "field \"mass\": number out of range (at most 1e6 either way)"},
        {R"("precise": -1e300)", "field \"precise\": number out of range (at most 1e6 either way)"},
        {R"("count": -2147483648)", "field \"count\": whole number out of range (at most 1e9 either way)"},
        {R"("count": 18446744073709551615)", "field \"count\": whole number out of range (at most 1e9 either way)"},
        {R"("offset": [0, 1e30])", "field \"offset\": number out of range (at most 1e6 either way)"},
        {R"("weights": [1, 2e7])", "field \"weights\": element 1: number out of range (at most 1e6 either way)"},
        {R"("tint": [1.5, 0, 0])", "field \"tint\": colour components go from 0 to 1"},
        {R"("settings": {"speed": [1, -1000000000]})", "field \"settings\": -1000000000 is out of range (at most 1e6 either way)"},
    };
    test::TempDir dir("scenefile");
    SceneFile temp(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The same path is rewritten and loaded again for each case, so this relies on scene files
        // being read afresh on every load, unlike templates, which are cached.
        writeFile(dir / "Scenes/s.json",
                  std::string(R"({"objects": [{"name": "a", "components": [{"type": "SceneKinds", )") + c.fields + "}]}]}");
        try {
            temp.loadScene("s");
            ADD_FAILURE() << "loaded without an error";
        } catch (const SceneError& e) {
            // The root is a temporary folder here, so the expected text has to be put together
            // from its name.
            EXPECT_EQ(std::string(e.what()), dir.path().filename().string() +
                                                 "/Scenes/s.json: object \"a\": component \"SceneKinds\": " + c.message);
        }
    }
}

// Building, waking and drawing recurse: nesting is capped in the file's text and in the
// objects it builds, templates included.
TEST_F(SceneFileTest, NestingBeyondTheCapsIsRefused) {
    test::TempDir dir("scenefile");
    SceneFile temp(dir.path());
    // The 5000 brackets are never closed, yet the error must be about depth: the limit has to act
    // during parsing, before the parser comes to the missing closing brackets.
    writeFile(dir / "Scenes/text.json", R"({"objects": )" + std::string(5000, '[') + "}");
    // Each template holds the next one: deeper than any object tree may be.
    for (int i = 0; i < 40; ++i)
        writeFile(dir / ("Templates/t" + std::to_string(i) + ".json"),
                  R"({"name": "n", "children": [{"template": "t)" + std::to_string(i + 1) + R"("}]})");
    // Ends the chain. t0 to t40 make 41 nested objects, past the limit of 32, and no template
    // repeats, so the cycle check cannot be what refuses them. Each file alone is shallow, which
    // keeps the limit on text nesting out of it as well.
    writeFile(dir / "Templates/t40.json", R"({"name": "leaf"})");
    writeFile(dir / "Scenes/templates.json", R"({"objects": [{"template": "t0"}]})");
    struct Case {
        const char* scene;
        const char* problem;
    } cases[] = {{"text", "bad JSON: nested deeper than 100 levels"}, {"templates", "objects nested deeper than 32 levels"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            temp.loadScene(c.scene);
            ADD_FAILURE() << "loaded without an error";
        } catch (const SceneError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.problem));
        }
    }
    // Both loads threw part way, and neither may leave awakes switched off.
    EXPECT_FALSE(runtime.scenes().isAwakeDeferred());
}

// A key written twice in one object is most often an edit that meant to replace the first: the
// file still loads with the last value, and a warning names the file and where the key is.
TEST_F(SceneFileTest, ARepeatedKeyIsAWarningNamingTheFileAndTheKey) {
    test::TempDir dir("scenefile");
    SceneFile temp(dir.path());
    // Repeats a key in a template too, to show that a file pulled in by a scene is checked under
    // its own name.
    writeFile(dir / "Templates/t.json", R"({"name": "t", "name": "u"})");
    // "name" appears many times here, but only once in each object, which is no repetition. Just
    // the second "speed" may be reported.
    writeFile(dir / "Scenes/s.json", R"({"objects": [
        {"name": "a", "components": [{"type": "SceneMover", "speed": 1, "speed": 3}]},
        {"name": "b", "children": [{"name": "c"}, {"name": "d"}]},
        {"template": "t"}]})");
    test::LogCapture log;
    auto scene = temp.loadScene("s");
    const std::string file = dir.path().filename().string();
    // Comparing the whole text also proves what is absent: no third warning and no error. The
    // scene's line comes before that of the template it uses, and the key path writes [] without
    // an index.
    EXPECT_EQ(log.fileText(), "[warning] " + file + "/Scenes/s.json: duplicate key \"objects[].components[].speed\"; "
                              "the last value is used\n"
                              "[warning] " + file + "/Templates/t.json: duplicate key \"name\"; the last value is used\n");
    ASSERT_TRUE(scene);
}
