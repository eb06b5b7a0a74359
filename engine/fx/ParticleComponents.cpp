/*
 * Teaches the component registry to fill a ParticleSystem from data fields. Plain values are read
 * straight into its members, while ranges, bursts and collision settings arrive as JSON text,
 * because each accepts more than one shape or has nested parts. Those helpers share one pattern:
 * fetch the text, parse it, check the types and report problems against the field's name.
 */
#include "engine/fx/ParticleComponents.h"

#include <nlohmann/json.hpp>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/ComponentRegistry.h"

namespace douse {
namespace {

nlohmann::json parseField(FieldReader& f, std::string_view name, const std::string& text) {
    // The false argument makes a syntax error return a discarded value instead of throwing, so it
    // can be reported with the field name.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) f.fail(name, "is not valid JSON");
    return json;
}

// A number, or [min, max] for a random pick per particle.
void readRange(FieldReader& f, std::string_view name, FloatRange& out) {
    std::string text;
    // When no text is read, out keeps the value it already had.
    if (!f.readJsonText(name, text)) return;
    auto json = parseField(f, name, text);
    if (json.is_number()) {
        out = FloatRange(json.get<float>());
    } else if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number()) {
        out = FloatRange(json[0].get<float>(), json[1].get<float>());
    } else {
        f.fail(name, "must be a number or [min, max]");
    }
}

// [{"time": 0, "count": 30}, ...]
void readBursts(FieldReader& f, ParticleSystem& ps) {
    std::string text;
    if (!f.readJsonText("bursts", text)) return;
    auto json = parseField(f, "bursts", text);
    if (!json.is_array()) f.fail("bursts", "must be a list of {time, count}");
    // The list replaces earlier bursts rather than adding to them, so [] removes them all.
    ps.bursts.clear();
    for (auto& b : json) {
        // A missing key falls back to 0 and passes the check; only a value of another type is
        // refused. {"count": 30} therefore means 30 particles at time 0.
        if (!b.is_object() || !b.value("time", nlohmann::json(0)).is_number() || !b.value("count", nlohmann::json(0)).is_number())
            f.fail("bursts", "each burst needs a number time and count");
        // Negative counts become 0 and fractions are cut off, so 2.7 gives 2.
        ps.bursts.push_back({b.value("time", 0.0f), std::max(0, b.value("count", 0))});
    }
}

// {"enabled": true, "bounce": 0.2, "dampen": 0.1, "lifetimeLoss": 1, "collidesWithTriggers": false}
void readCollision(FieldReader& f, ParticleCollisionSettings& c) {
    std::string text;
    if (!f.readJsonText("collision", text)) return;
    auto json = parseField(f, "collision", text);
    // A bare true or false only switches collision and leaves the other settings alone.
    if (json.is_boolean()) {
        c.enabled = json.get<bool>();
        return;
    }
    if (!json.is_object()) f.fail("collision", "must be an object or true/false");
    auto number = [&](const char* key, float& out) {
        // Besides keeping the current value, this check must precede json[key], which would insert
        // a null entry for a missing key.
        if (!json.contains(key)) return;
        if (!json[key].is_number()) f.fail("collision", std::string(key) + " must be a number");
        out = json[key].get<float>();
    };
    auto flag = [&](const char* key, bool& out) {
        if (!json.contains(key)) return;
        if (!json[key].is_boolean()) f.fail("collision", std::string(key) + " must be true or false");
        out = json[key].get<bool>();
    };
    // Giving an object turns collision on unless it says otherwise, so {"bounce": 0.2} is enough.
    // The flag must be read after this line, or "enabled": false would be overwritten.
    c.enabled = true;
    flag("enabled", c.enabled);
    number("bounce", c.bounce);
    number("dampen", c.dampen);
    number("lifetimeLoss", c.lifetimeLoss);
    flag("collidesWithTriggers", c.collidesWithTriggers);
}

}  // namespace

void registerParticleComponents() {
    ComponentRegistry::add<ParticleSystem>("ParticleSystem", [](ParticleSystem& ps, FieldReader& f) {
        // The quoted names are the keys looked up in the data. Renaming one changes which field is
        // read, whatever the member is called.
        f.read("sortingOrder", ps.sortingOrder);
        // A picture for every particle (resource path); without a sprite cache, plain quads.
        std::string texture;
        if (f.read("texture", texture))
            if (SpriteCache* cache = SpriteCache::current()) ps.texture = cache->loadTexture(texture);
        f.read("duration", ps.duration);
        f.read("looping", ps.looping);
        f.read("playOnAwake", ps.playOnAwake);
        readRange(f, "startLifetime", ps.startLifetime);
        readRange(f, "startSpeed", ps.startSpeed);
        readRange(f, "startSize", ps.startSize);
        f.read("startColor", ps.startColor);
        f.read("gravityModifier", ps.gravityModifier);
        f.read("maxParticles", ps.maxParticles);
        f.read("useUnscaledTime", ps.useUnscaledTime);
        f.read("drawWithUi", ps.drawWithUi);
        // The seed passes through a signed int and is stored only if the read succeeds. The cast
        // back wraps, so -1 becomes 4294967295.
        int seed = static_cast<int>(ps.seed);
        if (f.read("seed", seed)) ps.seed = static_cast<uint32_t>(seed);
        f.read("rateOverTime", ps.rateOverTime);
        readBursts(f, ps);
        // The data spells the shape as one of these names; a new ParticleShape value needs an
        // entry here to be selectable.
        f.readEnum("shape", ps.shape, {{"Box", ParticleShape::Box}, {"Cone", ParticleShape::Cone}});
        f.read("boxSize", ps.boxSize);
        f.read("coneAngle", ps.coneAngle);
        f.read("coneRadius", ps.coneRadius);
        f.read("colorOverLifetime", ps.colorOverLifetime);
        f.read("lifetimeStartColor", ps.lifetimeStartColor);
        f.read("lifetimeEndColor", ps.lifetimeEndColor);
        f.read("sizeOverLifetime", ps.sizeOverLifetime);
        f.read("lifetimeStartSize", ps.lifetimeStartSize);
        f.read("lifetimeEndSize", ps.lifetimeEndSize);
        readCollision(f, ps.collision);
    });
}

}  // namespace douse
