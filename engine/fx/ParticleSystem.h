#pragma once
#include <cstdint>
#include <vector>

#include "engine/fx/ParticleRandom.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/physics/RayBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"

namespace douse {

class Collider2D;

// A value picked uniformly between min and max for each new particle; min == max: a constant.
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

enum class ParticleShape {
    Box,   // anywhere in a box of boxSize, all moving along the emitter's up
    Cone,  // from a segment of 2 * coneRadius across the emitter's up, spreading up to coneAngle
};

// Collision with the physics world: each step a particle moves by a ray cast from its old
// position to its new one. On a hit it loses lifetimeLoss of its start lifetime (1: it dies at
// once); otherwise it bounces off.
struct ParticleCollisionSettings {
    bool enabled = false;
    float bounce = 0.5f;        // share of the speed into the surface sent back (0..1)
    float dampen = 0.0f;        // share of the whole speed lost on each hit (0..1)
    float lifetimeLoss = 0.0f;  // share of the start lifetime lost on each hit (1 kills)
    bool collidesWithTriggers = false;
};

// Emits, moves and draws particles in world space; on a UI element (an object with a
// RectTransform) in that rect's own canvas units instead, drawn among the canvases at
// sortingOrder (a canvas's own items draw at its sorting order), without collision. Settings
// are plain fields read at each step; change them whenever. A few hundred particles cost one
// ray cast each per step when colliding and no allocation (storage is reserved for
// maxParticles).
//
// The hit collider's object gets onParticleCollision(particle system object) once per particle
// per hit (a particle resting on the same collider is not reported again); the particle
// system's own components get onParticleCollision(the hit object) at the same time.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position;       // world, metres
        Vec2 velocity;       // m/s
        float age = 0;       // seconds
        float lifetime = 1;  // seconds, after collision losses
        float startLifetime = 1;
        float size = 1;      // world units across
        Color color;
        uint64_t lastHit = 0;  // id of the collider hit in the previous step, 0 none
    };

    // Main settings.
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays when it starts unless play/stop was called before
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};  // m/s
    FloatRange startSize{1.0f};   // world units
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times -9.81 m/s^2
    int maxParticles = 1000;
    bool useUnscaledTime = false;  // advance by real time, through pauses
    // Drawn among the UI canvases, at sortingOrder as a canvas order (effects over the
    // interface); otherwise with the world's renderers. Always so on a UI element.
    bool drawWithUi = false;
    uint32_t seed = 1;             // the random sequence; applied when a fresh cycle starts

    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape, relative to the transform (rotation sets the direction, scale the extent).
    ParticleShape shape = ParticleShape::Cone;
    Vec2 boxSize{1.0f, 1.0f};
    float coneAngle = 25.0f;  // degrees off the up direction at the cone's rim
    float coneRadius = 1.0f;

    // Over lifetime: colour and size are multiplied by a blend from start to end.
    bool colorOverLifetime = false;
    Color lifetimeStartColor = Color::white();
    Color lifetimeEndColor = Color::white().withAlpha(0.0f);
    bool sizeOverLifetime = false;
    float lifetimeStartSize = 1.0f;
    float lifetimeEndSize = 0.0f;

    ParticleCollisionSettings collision;
    TexturePtr texture;  // null: plain quads; a picture is drawn size wide, in its own proportions

    void play();
    // Stops emitting; live particles carry on unless clearParticles.
    void stop(bool clearParticles = false);
    void clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }  // seconds into the current cycle

    // Emits count particles now (even when not playing).
    void emit(int count);
    // Advances by dt seconds: emits while playing, moves, collides, ages. update() calls it
    // with the frame's delta (scaled, or real with useUnscaledTime); call it yourself to move
    // the system by hand, for instance while the game is paused.
    void simulate(float dt);

    void start() override;
    void update() override;
    void draw(DrawList& list, const WorldToPixels& view) override;

private:
    void reserveStorage();
    void emitOverTime(float dt);
    void spawn();
    void advance(float dt);
    void kill(size_t index);
    void deliverHits();

    static constexpr size_t kGridFromParticles = 16;

    std::vector<Particle> particles_;
    std::vector<Ref<Collider2D>> hits_;  // colliders hit this step, reported after the loop
    RayBatch rays_;
    ParticleRandom random_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool controlled_ = false;  // play/stop/clear was called: playOnAwake no longer applies
};

}  // namespace douse
