/*
 * Connects prop component types to the names and fields used in scene files.
 * registerPropComponents gives ComponentRegistry a type name for each prop and, where there are
 * settings to load, a reader that copies them from a FieldReader into the component. Points and
 * enumerations have no direct read here: they are fetched as JSON text, parsed and checked by the
 * helpers, which report bad input through FieldReader::fail, and that throws.
 */
#include "game/play/props/PropComponents.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "game/play/props/Adhesive.h"
#include "game/play/props/AdhesiveTrigger.h"
#include "game/play/props/Balloon.h"
#include "game/play/props/CatapultSound.h"
#include "game/play/props/GenBalloon.h"
#include "game/play/props/Glass.h"
#include "game/play/props/HairDryer.h"
#include "game/play/props/LineLayer.h"
#include "game/play/props/Linescript.h"
#include "game/play/props/Portal.h"
#include "game/play/props/Rope.h"
#include "game/play/props/SpringCollier.h"
#include "game/play/props/SpringSound.h"

namespace douse {
namespace {

using nlohmann::json;

// Parses with exceptions turned off, so malformed text comes back as a discarded value and is
// reported under the field's name instead of as a bare JSON library error.
json parse(FieldReader& f, std::string_view field, const std::string& text) {
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) f.fail(field, "is not valid JSON");
    return value;
}

// A position written as [x, y] or [x, y, z]; depth plays no part in a 2D scene.
Vec2 toPoint(FieldReader& f, std::string_view field, const json& v) {
    // A third number is checked but then dropped: [1, 2, 5] gives (1, 2), while [1, 2, "a"] and
    // [1] both fail.
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
        (v.size() == 3 && !v[2].is_number()))
        f.fail(field, "expected [x, y] or [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Returns false and leaves out as it was when the reader yields no text for the field, so the
// component's default stays. Malformed input throws instead of returning false.
bool readPoint(FieldReader& f, std::string_view field, Vec2& out) {
    std::string text;
    if (!f.readJsonText(field, text)) return false;
    out = toPoint(f, field, parse(f, field, text));
    return true;
}

bool readPoints(FieldReader& f, std::string_view field, std::vector<Vec2>& out) {
    std::string text;
    if (!f.readJsonText(field, text)) return false;
    json list = parse(f, field, text);
    if (!list.is_array()) f.fail(field, "expected an array of points");
    // The list read replaces the default points and is not added to them. Clearing waits until the
    // value is known to be an array; an empty array leaves no points at all.
    out.clear();
    for (const json& p : list) out.push_back(toPoint(f, field, p));
    return true;
}

// An enumeration by name or by its number.
template <class E>
bool readNamedEnum(FieldReader& f, std::string_view field, E& out, std::initializer_list<const char*> names) {
    // Each name's position in names is its enum value, so the list must follow the enumerators in
    // order, starting at 0 without gaps. For OverflowMode, "Shrink" and 1 both give index 1. Names
    // match by exact case, and a number written as 1.0 is not an integer and fails.
    std::string text;
    if (!f.readJsonText(field, text)) return false;
    json v = parse(f, field, text);
    int index = 0;
    for (const char* name : names) {
        if ((v.is_string() && v.get<std::string>() == name) || (v.is_number_integer() && v.get<int>() == index)) {
            out = static_cast<E>(index);
            return true;
        }
        ++index;
    }
    f.fail(field, "unknown value " + v.dump());
    return false;  // not reached: fail throws
}

// Only fills in the stored settings; no segment is built or changed here. The two name lists below
// must be kept in step with SegmentSelectionMode and LineOverflowMode.
void readRope(Rope& r, FieldReader& f) {
    f.read("SegmentsPrefabs", r.SegmentsPrefabs);
    readNamedEnum(f, "SegmentsMode", r.SegmentsMode, {"RoundRobin", "Random"});
    readNamedEnum(f, "OverflowMode", r.OverflowMode, {"Round", "Shrink", "Extend"});
    f.read("useBendLimit", r.useBendLimit);
    f.read("bendLimit", r.bendLimit);
    f.read("HangFirstSegment", r.HangFirstSegment);
    f.read("FirstSegmentConnectionAnchor", r.FirstSegmentConnectionAnchor);
    f.read("LastSegmentConnectionAnchor", r.LastSegmentConnectionAnchor);
    f.read("HangLastSegment", r.HangLastSegment);
    f.read("BreakableJoints", r.BreakableJoints);
    f.read("BreakForce", r.BreakForce);
    f.read("overlapFactor", r.overlapFactor);
    readPoints(f, "nodes", r.nodes);
    f.read("WithPhysics", r.WithPhysics);
}

}  // namespace

// The quoted names are the keys scene files use, so renaming a C++ member is harmless to them but
// changing a string is not. Run-time state such as Portal's manTransformed or Linescript's
// linerend is left out of the readers on purpose of loading settings only.
void registerPropComponents() {
    ComponentRegistry::add<Portal>("Portal", [](Portal& p, FieldReader& f) {
        f.read("pair", p.pair);
        readPoint(f, "offset", p.offset);
    });
    // Registered without a reader: no field of this type is filled from the scene here.
    ComponentRegistry::add<Balloon>("Balloon");
    ComponentRegistry::add<GenBalloon>("GenBalloon", [](GenBalloon& g, FieldReader& f) {
        f.read("balloonPrefab", g.balloonPrefab);
        f.read("partical", g.partical);
        f.read("mass", g.mass);
        f.read("gravity", g.gravity);
        f.read("drag", g.drag);
    });
    ComponentRegistry::add<Glass>("Glass", [](Glass& g, FieldReader& f) { f.read("brokenForce", g.brokenForce); });
    ComponentRegistry::add<HairDryer>("HairDryer", [](HairDryer& h, FieldReader& f) {
        f.read("effect", h.effect);
        f.read("particle", h.particle);
        f.read("trigger", h.trigger);
    });
    ComponentRegistry::add<Adhesive>("Adhesive", [](Adhesive& a, FieldReader& f) {
        f.read("force", a.force);
        f.read("forceOnStatic", a.forceOnStatic);
    });
    ComponentRegistry::add<AdhesiveTrigger>("AdhesiveTrigger",
                                            [](AdhesiveTrigger& a, FieldReader& f) { f.read("trigger", a.trigger); });
    ComponentRegistry::add<SpringSound>("SpringSound");
    ComponentRegistry::add<CatapultSound>("CatapultSound",
                                          [](CatapultSound& c, FieldReader& f) { f.read("soundSpeed", c.soundSpeed); });
    ComponentRegistry::add<SpringCollier>("SpringCollier", [](SpringCollier& s, FieldReader& f) { f.read("anchor", s.anchor); });
    ComponentRegistry::add<Linescript>("Linescript",
                                       [](Linescript& l, FieldReader& f) { f.read("ConnectedObj", l.ConnectedObj); });
    ComponentRegistry::add<LineLayer>("LineLayer", [](LineLayer& l, FieldReader& f) { f.read("sortingOrder", l.sortingOrder); });
    ComponentRegistry::add<Rope>("Rope", readRope);
}

}  // namespace douse
