/*
 * Checks how many particles an emitter releases, what they hit, how they age and what they draw.
 * Each test starts from the same downward emitter, with its steady rate off, and changes only the
 * settings it is about. Collision tests place boxes at the origin below it and count the particle
 * messages recorded on them. Time comes from runtime frames of a sixtieth of a second, or from
 * simulate, which advances one system by hand.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace douse;
using namespace douse::test;

namespace {

class ParticleSystemTest : public PhysicsTest {
protected:
    // An emitter at (0, 5) pointing straight down, emitting only what tests ask for.
    ParticleSystem* emitter(const std::string& name = "rain") {
        // The object is turned by 180 degrees to point down, and coneAngle 0 keeps the paths
        // parallel. Starting points spread up to 0.5 to either side, which stays within the 2-wide
        // head box.
        GameObject* go = GameObject::create(name);
        go->transform().setPosition({0, 5});
        go->transform().setRotation(180);
        auto* ps = go->addComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->coneAngle = 0;
        ps->coneRadius = 0.5f;
        ps->startSpeed = 5;
        ps->startLifetime = 10;
        ps->gravityModifier = 1;
        ps->collision.enabled = true;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EachParticleThatHitsAColliderNotifiesItOnce) {
    GameObject* head = box("head", {0, 0}, {2, 1});
    auto* onHead = record(head);
    ParticleSystem* ps = emitter();
    auto* onRain = record(ps->gameObject());
    // A loss of 1 takes the whole lifetime, so a particle cannot hit a second time and the count
    // equals the number emitted.
    ps->collision.lifetimeLoss = 1;  // die on the hit
    ps->bursts = {{0.0f, 10}};
    // One second is enough: the box's top is 4.5 units below the emitter, and particles start at 5
    // units a second and speed up.
    frames(60);
    EXPECT_EQ(ps->particleCount(), 0);
    ASSERT_EQ(onHead->count("particle"), 10);
    EXPECT_EQ(onHead->entries[0].other, "rain");
    // The system's own components hear about it too, with the object hit.
    ASSERT_EQ(onRain->count("particle"), 10);
    EXPECT_EQ(onRain->entries[0].other, "head");
}

TEST_F(ParticleSystemTest, BouncingParticleRestingOnASurfaceIsReportedOnce) {
    GameObject* ground = box("ground", {0, 0}, {10, 1});
    auto* onGround = record(ground);
    ParticleSystem* ps = emitter();
    // With no bounce the particle stays in contact with the ground for the rest of the two
    // seconds. Repeated contact must not be reported again, and the 10 s lifetime keeps the
    // particle alive for the check.
    ps->collision.bounce = 0;
    ps->emit(1);
    frames(120);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(onGround->count("particle"), 1);
    // The ground is 1 high and centred on 0, so its surface is at 0.5. The particle may rest
    // slightly above it but not sink in.
    EXPECT_GE(ps->particles()[0].position.y, 0.5f);
    EXPECT_LT(ps->particles()[0].position.y, 0.51f);
}

TEST_F(ParticleSystemTest, TriggersAreCrossedUnlessAskedFor) {
    GameObject* zone = box("zone", {0, 0}, {10, 1});
    zone->getComponent<Collider2D>()->setIsTrigger(true);
    auto* onZone = record(zone);
    ParticleSystem* ps = emitter();
    // If a trigger did count as a hit, it would also kill the particle.
    ps->collision.lifetimeLoss = 1;
    ps->emit(3);
    frames(60);
    EXPECT_EQ(onZone->count("particle"), 0);
    // The first three have already fallen through the zone, so the count of 3 comes from the
    // second batch alone.
    ps->collision.collidesWithTriggers = true;
    ps->emit(3);
    frames(60);
    EXPECT_EQ(onZone->count("particle"), 3);
}

TEST_F(ParticleSystemTest, RateBurstsAndDurationDecideHowManyAreEmitted) {
    ParticleSystem* ps = emitter();
    ps->collision.enabled = false;
    ps->gravityModifier = 0;
    ps->rateOverTime = 10;
    ps->bursts = {{0.6f, 5}};
    ps->duration = 1;
    ps->looping = false;
    // Longer than the 0.7 s up to the second count, so no particle has died by then: 7 by rate and
    // 5 from the burst make 12.
    ps->startLifetime = 0.75f;
    frames(30);  // half a second: five by rate, the burst is not due yet
    EXPECT_EQ(ps->particleCount(), 5);
    frames(12);  // the burst at 0.6 s, and two more by rate
    EXPECT_EQ(ps->particleCount(), 12);
    // 61 frames in all, just over the 1 s duration, so emission has ended while the youngest
    // particles are still alive.
    frames(19);  // past the one-second cycle
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // until its last particle dies
    frames(60);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->maxParticles = 4;
    ps->looping = true;
    // In ten frames this rate would give about 166 particles; maxParticles holds the number at 4.
    ps->rateOverTime = 1000;
    ps->play();
    frames(10);
    EXPECT_EQ(ps->particleCount(), 4);
    // With true the living particles are removed at once, so the system does not play on until
    // they die.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesOtherSeedOthers) {
    // Returns x and y of each particle after half a second of simulation. Speed and direction both
    // vary here, so the positions depend on the random numbers drawn. The seed is set before play.
    auto positions = [&](uint32_t seed) {
        ParticleSystem* ps = emitter("s" + std::to_string(seed));
        ps->collision.enabled = false;
        ps->startSpeed = FloatRange(1, 5);
        ps->coneAngle = 30;
        ps->seed = seed;
        ps->rateOverTime = 50;
        ps->play();
        for (int i = 0; i < 30; ++i) ps->simulate(1.0f / 60);
        std::vector<float> out;
        for (auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y});
        return out;
    };
    auto a = positions(7);
    // Compared without tolerance: the same seed has to repeat the same floats exactly.
    EXPECT_EQ(a, positions(7));
    EXPECT_NE(a, positions(8));
    // Comparing positions proves something only if particles were emitted.
    EXPECT_FALSE(a.empty());
}

TEST_F(ParticleSystemTest, SimulateAdvancesByHandAndUnscaledTimeRunsThroughPauses) {
    ParticleSystem* ps = emitter();
    ps->collision.enabled = false;
    ps->gravityModifier = 0;
    ps->emit(1);
    Time::setTimeScale(0);
    frames(30);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.0f);  // paused with the game
    // A direct call moves the particle although the time scale is 0: at 5 units a second, 0.5 s
    // takes it 2.5 down from 5.
    ps->simulate(0.5f);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.5f);
    EXPECT_NEAR(ps->particles()[0].position.y, 5.0f - 2.5f, 1e-4f);
    ps->useUnscaledTime = true;
    // Another 30 frames of real time add 0.5 s to the age of 0.5, with the time scale still 0.
    frames(30);
    EXPECT_NEAR(ps->particles()[0].age, 1.0f, 1e-4f);
    // The time scale is global, so it is set back for whatever runs next.
    Time::setTimeScale(1);
}

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleWithLifetimeColour) {
    ParticleSystem* ps = emitter();
    ps->collision.enabled = false;
    ps->gravityModifier = 0;
    // Without speed or radius the three particles stay at the emitter, (0, 5), which makes the
    // pixel positions below predictable.
    ps->startSpeed = 0;
    ps->startSize = 0.5f;
    ps->startLifetime = 2;
    ps->coneRadius = 0;
    ps->colorOverLifetime = true;
    ps->sortingOrder = 7;
    ps->emit(3);
    ps->simulate(1.0f);  // half their lives

    DrawList list;
    WorldToPixels view;  // 100 px per unit, world origin at pixel (0, 0)
    ps->draw(list, view);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    // Four vertices and six indices for each of the three quads, gathered in one draw item.
    EXPECT_EQ(item.vertices.size(), 12u);
    EXPECT_EQ(item.indices.size(), 18u);
    EXPECT_EQ(item.order.sortingOrder, 7);
    EXPECT_EQ(item.texture, nullptr);
    // The first quad is 50 px across around (0, -500): y grows downwards in pixels.
    EXPECT_FLOAT_EQ(item.vertices[0].position.x, -25.0f);
    EXPECT_FLOAT_EQ(item.vertices[0].position.y, -525.0f);
    EXPECT_FLOAT_EQ(item.vertices[2].position.x, 25.0f);
    EXPECT_FLOAT_EQ(item.vertices[2].position.y, -475.0f);
    // Alpha fades with age: 1 s of a 2 s life leaves half.
    EXPECT_NEAR(item.vertices[0].color.a, 0.5f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, ATallPictureIsDrawnInItsOwnProportions) {
    auto streak = std::make_shared<Texture>();
    streak->width = 20;
    streak->height = 50;
    // The empty pointer comes first and stands for a plain quad; each pass makes its own emitter.
    for (TexturePtr texture : {TexturePtr{}, streak}) {
        ParticleSystem* ps = emitter();
        ps->collision.enabled = false;
        ps->gravityModifier = 0;
        ps->startSpeed = 0;
        // The size sets the width, 0.2 * 100 = 20 px. The height follows the texture: 20 * 50 / 20
        // = 50 px.
        ps->startSize = 0.2f;
        ps->coneRadius = 0;
        ps->texture = texture;
        ps->emit(1);

        DrawList list;
        ps->draw(list, WorldToPixels{});
        ASSERT_EQ(list.items().size(), 1u);
        const auto& v = list.items()[0].vertices;
        // 20 px wide either way; plain quads stay square, the streak is 2.5 times as tall.
        EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 20.0f);
        EXPECT_FLOAT_EQ(v[2].position.y - v[0].position.y, texture ? 50.0f : 20.0f);
        // Its top row of texels at the top of the quad (pixel y grows downwards).
        EXPECT_LT(v[0].position.y, v[2].position.y);
        EXPECT_FLOAT_EQ(v[0].uv.y, 0.0f);
    }
}

}  // namespace
