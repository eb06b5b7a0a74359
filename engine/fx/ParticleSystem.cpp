#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RayBatch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScratchVector.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace douse {
namespace {

constexpr int kParticleLimit = 100000;
// After a bounce a particle sits this far off the surface, so the next ray starts outside.
constexpr float kSurfaceSkin = 0.001f;

float pick(ParticleRandom& random, const FloatRange& r) { return r.min == r.max ? r.min : random.range(r.min, r.max); }

}  // namespace

void ParticleSystem::play() {
    controlled_ = true;
    if (playing_ && emitting_) return;
    // A fresh cycle: the same seed gives the same particles again.
    if (particles_.empty()) random_.reseed(seed);
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    playing_ = emitting_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    controlled_ = true;
    playing_ = emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    controlled_ = true;
    particles_.clear();
}

void ParticleSystem::start() {
    if (playOnAwake && !controlled_) play();
}

void ParticleSystem::update() { simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::reserveStorage() {
    maxParticles = std::clamp(maxParticles, 0, kParticleLimit);
    size_t max = static_cast<size_t>(maxParticles);
    if (particles_.capacity() < max) particles_.reserve(max);
    if (particles_.size() > max) particles_.resize(max);
    if (hits_.capacity() < max) hits_.reserve(max);
}

void ParticleSystem::emit(int count) {
    reserveStorage();
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(maxParticles); ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
    if (!(dt > 0.0f) || !gameObject()) return;
    reserveStorage();
    if (emitting_) emitOverTime(dt);
    advance(dt);
    deliverHits();
    // A finished one-shot system stops playing once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::emitOverTime(float dt) {
    float cycle = std::max(duration, 0.01f);
    float remaining = dt;
    while (remaining > 0.0f && emitting_) {
        float segment = std::min(remaining, cycle - time_);
        float from = time_, to = time_ + segment;
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) emit(b.count);
        emitCarry_ += std::max(rateOverTime, 0.0f) * segment;
        int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        emit(due);
        time_ = to;
        remaining -= segment;
        if (time_ >= cycle) {
            if (looping) time_ = 0.0f;
            else emitting_ = false;
        }
    }
}

void ParticleSystem::spawn() {
    const Transform& t = transform();
    // On a UI element the rect's own space is the emitter's: its pixel matrix places it.
    const bool inRect = gameObject()->getComponent<RectTransform>() != nullptr;
    Vec2 scale = inRect ? Vec2{1, 1} : t.lossyScale();
    float rotation = inRect ? 0.0f : t.rotation();
    Vec2 local, direction{0.0f, 1.0f};
    if (shape == ParticleShape::Box) {
        local = {(random_.value() - 0.5f) * boxSize.x * scale.x, (random_.value() - 0.5f) * boxSize.y * scale.y};
    } else {
        // Across the cone's base; the further out, the more it leans outwards (to the rim angle).
        float s = random_.range(-1.0f, 1.0f);
        local = {s * coneRadius * std::fabs(scale.x), 0.0f};
        float lean = coneRadius > 0.0f ? -coneAngle * s : random_.range(-coneAngle, coneAngle);
        direction = rotateDegrees(direction, lean);
    }
    Particle p;
    p.position = (inRect ? Vec2{} : t.position()) + rotateDegrees(local, rotation);
    p.velocity = rotateDegrees(direction, rotation) * pick(random_, startSpeed);
    p.startLifetime = p.lifetime = std::max(pick(random_, startLifetime), 0.001f);
    p.size = std::max(pick(random_, startSize), 0.0f);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::kill(size_t index) {
    particles_[index] = particles_.back();
    particles_.pop_back();
}

void ParticleSystem::advance(float dt) {
    const float gravity = PhysicsWorld::kGravity * gravityModifier;
    const bool collide = collision.enabled && PhysicsWorld::exists() && !gameObject()->getComponent<RectTransform>();
    // Nothing in the world moves while the particles do: one grid of the colliders serves every
    // ray of the step, worth making for more than a few of them.
    if (collide && particles_.size() >= kGridFromParticles) rays_.begin();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            kill(i);
            continue;
        }
        p.velocity.y += gravity * dt;
        Vec2 next = p.position + p.velocity * dt;
        if (collide) {
            Vec2 move = next - p.position;
            float length = move.length();
            RaycastHit2D hit;
            if (length > 1e-6f) hit = rays_.raycast(p.position, move / length, length, collision.collidesWithTriggers);
            if (!hit) {
                p.lastHit = 0;
            } else {
                if (hit.collider->id() != p.lastHit) hits_.emplace_back(hit.collider);
                p.lastHit = hit.collider->id();
                p.lifetime -= collision.lifetimeLoss * p.startLifetime;
                if (collision.lifetimeLoss >= 1.0f || p.age >= p.lifetime) {
                    kill(i);
                    continue;
                }
                // Keep the sliding part, send back bounce of the part into the surface.
                float into = Vec2::dot(p.velocity, hit.normal);
                Vec2 along = p.velocity - hit.normal * into;
                p.velocity = (along - hit.normal * (into * collision.bounce)) * (1.0f - collision.dampen);
                next = hit.point + hit.normal * kSurfaceSkin;
            }
        }
        p.position = next;
        ++i;
    }
    rays_.end();
}

void ParticleSystem::deliverHits() {
    if (hits_.empty()) return;
    // Game code runs only here, after the particles were moved.
    GameObject* self = gameObject();
    ScratchVector<Component*> receivers;  // a copy: the hooks may add or remove components
    for (const Ref<Collider2D>& ref : hits_) {
        Collider2D* collider = ref.get();
        if (!collider || !self) continue;
        GameObject* hit = collider->gameObject();
        if (hit->activeInHierarchy() && !hit->isDestroying()) {
            hit->getComponents<Component>(*receivers);
            for (Component* c : *receivers)
                if (!c->isDestroying()) c->onParticleCollision(*self);
        }
        if (self->activeInHierarchy() && !self->isDestroying() && hit != self) {
            self->getComponents<Component>(*receivers);
            for (Component* c : *receivers)
                if (!c->isDestroying()) c->onParticleCollision(*hit);
        }
    }
    hits_.clear();
}

void ParticleSystem::draw(DrawList& list, const WorldToPixels& view) {
    if (particles_.empty()) return;
    RectTransform* rect = gameObject()->getComponent<RectTransform>();
    const UiMatrix canvas = rect ? rect->pixelMatrix() : UiMatrix{};
    const float canvasScale = rect ? std::sqrt(std::fabs(canvas.determinant())) : 1.0f;
    // On a UI element, or asked to: among the canvases, by sorting order.
    DrawItem& item = list.add(DrawOrder{rect || drawWithUi ? 1 : 0, sortingOrder}, texture.get());
    gameObject()->writePath(item.source);
    // A picture keeps its proportions: size is its width, a taller one (a streak of rain) is
    // drawn that much taller.
    const float aspect = texture && texture->width > 0 && texture->height > 0
                             ? static_cast<float>(texture->height) / static_cast<float>(texture->width)
                             : 1.0f;
    for (const Particle& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * (sizeOverLifetime ? lifetimeStartSize + (lifetimeEndSize - lifetimeStartSize) * t : 1.0f);
        Color c = p.color;
        if (colorOverLifetime) {
            const Color& a = lifetimeStartColor;
            const Color& b = lifetimeEndColor;
            c = {c.r * (a.r + (b.r - a.r) * t), c.g * (a.g + (b.g - a.g) * t), c.b * (a.b + (b.b - a.b) * t),
                 c.a * (a.a + (b.a - a.a) * t)};
        }
        Vec2 centre = rect ? canvas.apply(p.position) : view.map(p.position);
        float w = size * (rect ? canvasScale : view.pixelsPerUnit) * 0.5f;
        float h = w * aspect;
        int base = static_cast<int>(item.vertices.size());
        item.vertices.push_back({{centre.x - w, centre.y - h}, c, {0, 0}});
        item.vertices.push_back({{centre.x + w, centre.y - h}, c, {1, 0}});
        item.vertices.push_back({{centre.x + w, centre.y + h}, c, {1, 1}});
        item.vertices.push_back({{centre.x - w, centre.y + h}, c, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + k);
    }
}

}  // namespace douse
