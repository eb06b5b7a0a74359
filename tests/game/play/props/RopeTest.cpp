#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/physics/HingeJoint2D.h"
#include "game/play/props/Rope.h"
#include "tests/game/play/props/PropsTestSupport.h"

namespace douse::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path sourceRoot() { return fs::path(DOUSE_TEST_FIXTURES).parent_path().parent_path(); }

// Runs tools/build_rope.py with the given arguments; returns its exit code.
int buildRope(const std::string& args) {
    std::string command = "python3 " + (sourceRoot() / "tools" / "build_rope.py").string() + " --content " +
                          (sourceRoot() / "content").string() + " " + args + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

json ropeScene(const json& ropeFields) {
    json rope = {{"type", "Rope"}, {"SegmentsPrefabs", {"Play/Props/RopeSegment"}}};
    rope.update(ropeFields);
    return {{"objects", {{{"name", "rope"}, {"components", {rope}}, {"children", {{{"name", "keep"}}}}}}}};
}

// Builds a rope from the given settings in a scratch scene and returns its children.
json built(const json& ropeFields, int* exitCode = nullptr) {
    TempDir dir("rope");
    fs::path file = dir / "scene.json";
    std::ofstream(file) << ropeScene(ropeFields).dump(1);
    int code = buildRope(file.string());
    if (exitCode) *exitCode = code;
    std::ifstream in(file);
    return json::parse(in)["objects"][0]["children"];
}

TEST(RopeToolTest, CountsSegmentsByOverflowModeAndJoinsThemInOrder) {
    // 1 unit of path, segments 0.3 long: 3.33 segments.
    struct Case {
        const char* mode;
        size_t segments;
    };
    for (Case c : {Case{"Round", 3}, Case{"Shrink", 3}, Case{"Extend", 4}}) {
        json children = built({{"nodes", {{0, 0, 0}, {1, 0, 0}}}, {"OverflowMode", c.mode}});
        ASSERT_EQ(children.size(), c.segments + 1) << c.mode;
        EXPECT_EQ(children[0]["name"], "keep");  // other children stay, first
        for (size_t i = 1; i <= c.segments; ++i) EXPECT_EQ(children[i]["name"], "segment_" + std::to_string(i - 1));
    }
    // 1.1 units: 3.67 segments, Round goes up; modes may be given by number too.
    for (Case c : {Case{"0", 4}, Case{"1", 3}, Case{"2", 4}}) {
        json children = built({{"nodes", {{0, 0}, {1.1, 0}}}, {"OverflowMode", std::stoi(c.mode)}});
        EXPECT_EQ(children.size(), c.segments + 1) << c.mode;
    }

    // Joints: each segment hangs on the one before at its left end, limited by the bend limit.
    json children = built({{"nodes", {{0, 0}, {0.9, 0}}}, {"bendLimit", 30}, {"BreakableJoints", true}, {"BreakForce", 55}});
    ASSERT_EQ(children.size(), 4u);
    EXPECT_FLOAT_EQ(children[1]["position"][0].get<float>(), 0.15f);
    for (size_t i = 1; i < children.size(); ++i) {
        const json& comps = children[i]["components"];
        const json& hinge = comps.back();
        if (i == 1) {
            EXPECT_NE(hinge["type"], "HingeJoint2D");  // the first one hangs on nothing
            continue;
        }
        EXPECT_EQ(hinge["type"], "HingeJoint2D");
        EXPECT_EQ(hinge["connectedBody"]["ref"], children[i - 1]["id"]);
        EXPECT_EQ(hinge["anchor"], json({-0.15, 0.0}));
        EXPECT_EQ(hinge["lowerAngle"], -30);
        EXPECT_EQ(hinge["upperAngle"], 30);
        EXPECT_EQ(hinge["breakForce"], 55.0);
    }
}

TEST(RopeToolTest, HangsEndsOnTheWorldFollowsBendsAndBuildsPicturesOnlyWithoutPhysics) {
    json children = built({{"nodes", {{0, 0}, {0, -0.6}}}, {"HangFirstSegment", true}, {"HangLastSegment", true},
                           {"LastSegmentConnectionAnchor", {0.05, 0}}, {"useBendLimit", false}});
    ASSERT_EQ(children.size(), 3u);
    EXPECT_FLOAT_EQ(children[1]["rotation"].get<float>(), -90.0f);  // along the path, downwards
    EXPECT_FLOAT_EQ(children[2]["position"][1].get<float>(), -0.45f);
    const json& first = children[1]["components"].back();
    EXPECT_EQ(first["type"], "HingeJoint2D");
    EXPECT_TRUE(first["connectedBody"].is_null());
    const json& last = children[2]["components"];
    ASSERT_EQ(last.back()["type"], "HingeJoint2D");
    EXPECT_TRUE(last.back()["connectedBody"].is_null());
    EXPECT_EQ(last.back()["anchor"], json({0.2, 0.0}));
    EXPECT_FALSE(last[last.size() - 2].contains("useLimits"));

    children = built({{"nodes", {{0, 0}, {0.6, 0}}}, {"WithPhysics", false},
                      {"SegmentsPrefabs", {"Play/Props/RopeSegment", "Play/Props/RopeSegmentDark"}}});
    ASSERT_EQ(children.size(), 3u);
    EXPECT_FALSE(children[1].contains("components"));
    EXPECT_EQ(children[2]["template"], "Play/Props/RopeSegmentDark");  // round robin
}

TEST(RopeToolTest, BadSettingsStopWithAnErrorAndLeaveTheFile) {
    for (json bad : {json{{"nodes", {{1, 1}}}}, json{{"SegmentsPrefabs", {"Play/Props/NoSuch"}}},
                     json{{"overlapFactor", 1.5}}, json{{"OverflowMode", "Sideways"}}}) {
        int code = 0;
        json children = built(bad, &code);
        EXPECT_EQ(code, 2) << bad.dump();
        EXPECT_EQ(children.size(), 1u) << bad.dump();
    }
}

// Only stale ropes count: a scene in another layout (one line, no ropes or a rope already
// built) passes the check and a rebuild leaves its text alone; a changed setting still fails.
TEST(RopeToolTest, CheckLooksAtRopesNotAtLayout) {
    TempDir dir("rope");
    fs::path plain = dir / "plain.json", roped = dir / "roped.json";
    const std::string plainText = R"({"objects":[{"name":"box","position":[1.0,2]}]})";
    std::ofstream(plain) << plainText;
    EXPECT_EQ(buildRope("--check " + plain.string()), 0);
    EXPECT_EQ(buildRope(plain.string()), 0);
    std::ifstream plainIn(plain);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plainIn), {}), plainText);

    std::ofstream(roped) << ropeScene({{"nodes", {{0, 0}, {0.9, 0}}}}).dump(1);
    ASSERT_EQ(buildRope(roped.string()), 0);
    json scene;
    std::ifstream(roped) >> scene;
    std::ofstream(roped) << scene.dump();  // the same rope on one line
    EXPECT_EQ(buildRope("--check " + roped.string()), 0);
    scene["objects"][0]["components"][0]["nodes"] = {{0, 0}, {1.5, 0}};
    std::ofstream(roped) << scene.dump();
    EXPECT_EQ(buildRope("--check " + roped.string()), 1);
}

// The checked-in rope fixture is what the tool builds from its settings today.
TEST(RopeToolTest, RopeFixtureIsUpToDate) {
    EXPECT_EQ(buildRope("--check " + (sourceRoot() / "content" / "Scenes" / "Fixtures" / "props_rope.json").string()), 0);
}

class RopeTest : public PlayTest {};

// Built rope in a scene: it hangs from the world by its first segment, swings down and stays
// in one piece; the Rope component itself does nothing.
TEST_F(RopeTest, BuiltRopeHangsFromItsFirstSegmentAndHoldsTogether) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Fixtures/props_rope"));
    GameObject* rope = find("sprites/rope");
    ASSERT_NE(rope, nullptr);
    ASSERT_NE(rope->getComponent<Rope>(), nullptr);
    std::vector<GameObject*> segments;
    for (auto& c : rope->transform().children()) segments.push_back(c.get());
    ASSERT_EQ(segments.size(), 10u);
    Vec2 hook = segments[0]->transform().transformPoint({-0.15f, 0});
    float lowest = hook.y;
    for (int i = 0; i < 180; ++i) {
        frame();
        lowest = std::min(lowest, segments.back()->transform().position().y);
    }
    EXPECT_NEAR(Vec2::distance(segments[0]->transform().transformPoint({-0.15f, 0}), hook), 0.0f, 0.02f);
    EXPECT_LT(lowest, hook.y - 2.5f);  // swung down to hang from the hook
    for (size_t i = 1; i < segments.size(); ++i) {
        Vec2 joint = segments[i]->transform().transformPoint({-0.15f, 0});
        Vec2 prevEnd = segments[i - 1]->transform().transformPoint({0.15f, 0});
        EXPECT_LT(Vec2::distance(joint, prevEnd), 0.03f) << i;
        EXPECT_NE(segments[i]->getComponent<HingeJoint2D>(), nullptr);
    }
}

}  // namespace
}  // namespace douse::test
