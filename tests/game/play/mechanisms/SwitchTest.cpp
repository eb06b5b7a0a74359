/*
 * Checks two mechanisms set off by a body entering a trigger collider. A Switch makes its listed
 * SwitchBlocks shrink away, leaves an effect behind and is removed; SetDynamic turns a kinematic
 * body dynamic, but only for a body with the right tag or one it lists. The tests drop a ball,
 * step the engine and look at what is left. Objects expected to vanish are watched through a Ref,
 * which turns false once they are destroyed, where a plain pointer would dangle.
 */
#include "engine/render/SpriteRenderer.h"
#include "game/play/mechanisms/SetDynamic.h"
#include "game/play/mechanisms/Switch.h"
#include "game/play/mechanisms/SwitchBlock.h"
#include "tests/game/play/mechanisms/MechanismTestSupport.h"

namespace douse::test {
namespace {

class SwitchTest : public MechanismTest {
protected:
    // A block 2 x 0.5 whose sprite and collider start at its pivot (the left end).
    SwitchBlock* block(const std::string& name, Vec2 leftEnd) {
        GameObject* go = marker(name, leftEnd);
        auto* sprite = go->addComponent<SpriteRenderer>();
        sprite->drawMode = SpriteDrawMode::Sliced;
        sprite->size = {2, 0.5f};
        auto* collider = go->addComponent<BoxCollider2D>();
        collider->setSize({2, 0.5f});
        // Half the width of 2 puts the collider's left edge on the pivot. The 0.1 upwards is there
        // to show that shrinking leaves the vertical offset alone; it also puts the top of a block
        // at y = 2 at 2 + 0.1 + 0.25 = 2.35.
        collider->setOffset({1, 0.1f});
        return go->addComponent<SwitchBlock>();
    }
    Switch* pad(Vec2 at) {
        GameObject* go = box("switch", at, {1, 0.3f});
        go->getComponent<Collider2D>()->setIsTrigger(true);
        auto* s = go->addComponent<Switch>();
        s->particles = "Play/Poof";
        return s;
    }
    // Counts the live root objects of that name, passing over those already being destroyed; the
    // callback returns true to go on to the next root.
    static int countRoots(const std::string& name) {
        int n = 0;
        GameObject::forEachLoadedRoot([&](GameObject& root) {
            n += root.name() == name && !root.isDestroying();
            return true;
        });
        return n;
    }
};

TEST_F(SwitchTest, AnyBodyOnTheSwitchRetractsEveryBlockAtOnceAndRemovesTheSwitch) {
    SwitchBlock* a = block("blockA", {-3, 2});
    SwitchBlock* b = block("blockB", {1, 2});
    GameObject* rider = box("rider", {2, 2.56f}, {0.4f, 0.4f}, true);  // rests on block B
    Switch* s = pad({0, 0});
    s->switchObjs = {a->refAs<SwitchBlock>(), b->refAs<SwitchBlock>()};
    Ref<GameObject> switchObj = s->gameObject()->ref();
    Ref<GameObject> aObj = a->gameObject()->ref(), bObj = b->gameObject()->ref();
    run(0.5f);
    ASSERT_TRUE(switchObj);
    EXPECT_NEAR(rider->transform().position().y, 2.55f, 0.05f);  // block top 2.35 + half its height

    // Falls at x = 0, between block A, which ends at -1, and block B, which begins at 1, so it
    // meets nothing before the switch.
    ball("stone", {0, 1});  // untagged: any body will do
    // This local hides the fixture's frame(), hence the this-> in the loop. The limit of 60 frames
    // turns a switch that never fires into a failure instead of an endless loop.
    int frame = 0;
    while (switchObj && frame++ < 60) this->frame();
    ASSERT_FALSE(switchObj) << "the switch never fired";
    EXPECT_EQ(countRoots("Poof"), 1);  // its effect, left where it was

    // Halfway through: both shrink together towards their left ends, colliders with them.
    run(0.15f);
    for (SwitchBlock* blk : {a, b}) {
        float w = blk->gameObject()->getComponent<SpriteRenderer>()->size.x;
        auto* c = blk->gameObject()->getComponent<BoxCollider2D>();
        EXPECT_GT(w, 0.1f);
        EXPECT_LT(w, 1.9f);
        EXPECT_NEAR(c->size().x, w, 1e-5f);
        EXPECT_NEAR(c->size().y, 0.5f, 1e-5f);
        // An offset of half the width keeps the left edge on the pivot: at width 1 the collider
        // runs from 0 to 1.
        EXPECT_NEAR(c->offset().x, w * 0.5f, 1e-5f);
        EXPECT_NEAR(c->offset().y, 0.1f, 1e-5f);  // the vertical offset is kept
    }
    // With the 9 frames before, these 12 make 21, or 0.35 s, by which time both blocks must have
    // finished and be gone.
    run(0.2f);
    EXPECT_FALSE(aObj);
    EXPECT_FALSE(bObj);
    run(1.0f);
    EXPECT_LT(rider->transform().position().y, 1.5f);  // nothing holds it up any more
}

TEST_F(SwitchTest, TwoBodiesArrivingTogetherFireItOnce) {
    Switch* s = pad({0, 0});
    s->switchObjs = {Ref<SwitchBlock>()};  // a reference that names nothing is skipped
    Ref<GameObject> switchObj = s->gameObject()->ref();
    // Same height and radius, so both reach the pad together; 0.6 apart with a radius of 0.2, they
    // do not touch each other.
    ball("stoneA", {-0.3f, 1});
    ball("stoneB", {0.3f, 1});  // both enter in the same step
    int frame = 0;
    while (switchObj && frame++ < 60) this->frame();
    EXPECT_FALSE(switchObj);
    // The effect is what gives a second firing away, as it would leave another Poof.
    EXPECT_EQ(countRoots("Poof"), 1);
}

struct ReleaseCase {
    const char* name;
    const char* tag;
    bool listed;
    bool released;
};

TEST_F(SwitchTest, KinematicBodyIsReleasedOnlyByTheTagOrAListedObject) {
    const ReleaseCase cases[] = {
        {"tagged", "trigger_dynamic", false, true},
        {"listed", "Untagged", true, true},
        {"neither", "Untagged", false, false},
        {"other tag", "clickable", false, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* hanging = box("hanging", {0, 0}, {2, 0.5f}, true, RigidbodyType2D::Kinematic);
        auto* sensor = hanging->addComponent<BoxCollider2D>();
        // Larger than the solid box, so its top is at 0.45 against 0.25 and the falling ball
        // enters the sensor before it can land on the box.
        sensor->setSize({2.2f, 0.9f});
        sensor->setIsTrigger(true);
        auto* release = hanging->addComponent<SetDynamic>();
        release->rb = hanging->getComponent<Rigidbody2D>();
        GameObject* dropped = ball("dropped", {0, 1.5f});
        dropped->setTag(c.tag);
        if (c.listed) release->trigger = {dropped->ref()};
        run(1.5f);
        auto* rb = hanging->getComponent<Rigidbody2D>();
        EXPECT_EQ(rb->bodyType(), c.released ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
        // A released body must have fallen more than 2 units; an unreleased one must not have
        // moved, even with the ball dropped on it.
        if (c.released) EXPECT_LT(hanging->transform().position().y, -2.0f);
        else EXPECT_NEAR(hanging->transform().position().y, 0.0f, 1e-5f);
        // Both go, and a frame passes, before the next case sets up its pieces in the same places.
        GameObject::destroy(hanging);
        GameObject::destroy(dropped);
        frame();
    }
}

}  // namespace
}  // namespace douse::test
