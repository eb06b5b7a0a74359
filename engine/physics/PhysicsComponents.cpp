/*
 * Teaches the component registry to fill physics components from scene data. Each type is
 * registered under its name with a function that takes fields from a FieldReader and hands them to
 * the component, mostly through setters, so a field that is absent leaves the component's default
 * alone. The shared readers are layered as the classes are: readCollider serves the four
 * colliders, and readAnchoredJoint builds on readJoint for the hinge and the spring. Fields are
 * applied in the order they are written here, not in the order of the data.
 */
#include "engine/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>

#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/platform/JsonText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldLimits.h"

namespace douse {
namespace {

// Reads a field into a setter, starting from nothing: the setter only runs when it is present.
template <class Object, class Base, class T>
void field(FieldReader& f, std::string_view name, Object& object, void (Base::*set)(T)) {
    // The setter may take a const reference; decay_t turns that into a plain type that can be a
    // local. Base is deduced apart from Object so that a setter inherited from a base class also
    // fits.
    std::decay_t<T> value{};
    if (f.read(name, value)) (object.*set)(std::move(value));
}

// The same, for a number (or point) that Box2D can only take inside [min, max].
template <class Object, class Base, class T>
void fieldIn(FieldReader& f, std::string_view name, Object& object, void (Base::*set)(T), double min, double max) {
    std::decay_t<T> value{};
    if (f.readInRange(name, value, min, max)) (object.*set)(std::move(value));
}

using L = FieldLimits;
constexpr double kMaxForce = FieldLimits::kAnyNumber;  // newtons, newton-metres

nlohmann::json parseField(FieldReader& f, std::string_view name, const std::string& text) {
    // The false argument makes the parser return a discarded value instead of throwing, so the
    // error can be reported under the field's name.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) f.fail(name, "is not valid JSON");
    return json;
}

// {"friction": 0.2, "bounciness": 0.5}, or null for the defaults.
void readMaterial(FieldReader& f, Collider2D& c) {
    std::string text;
    if (!f.readJsonText("material", text)) return;
    auto json = parseField(f, "material", text);
    if (json.is_null()) {
        c.setMaterial(nullptr);
        return;
    }
    if (!json.is_object()) f.fail("material", "must be an object with friction and bounciness");
    // Each collider read gets a material of its own, even when two have equal values. Keys left
    // out keep the struct's defaults: {"friction": 0.2} gives friction 0.2 and bounciness 0.
    auto material = std::make_shared<PhysicsMaterial2D>();
    auto number = [&](const char* key, float& out) {
        // Tested first because json[key] would add a null entry for a missing key, and that would
        // then fail as not being a number.
        if (!json.contains(key)) return;
        auto value = JsonText::numberIn(json[key], 0, 1e3);
        // The next statement dereferences value without another test, so this code counts on fail
        // not returning.
        if (!value) f.fail("material", std::string(key) + " must be a number from 0 to 1000");
        out = static_cast<float>(*value);
    };
    number("friction", material->friction);
    number("bounciness", material->bounciness);
    // Assigned last, since fixtures copy the values when the material is set and later changes
    // would not reach them.
    c.setMaterial(std::move(material));
}

void readCollider(Collider2D& c, FieldReader& f) {
    fieldIn(f, "offset", c, &Collider2D::setOffset, -L::kWorldExtent, L::kWorldExtent);
    field(f, "isTrigger", c, &Collider2D::setIsTrigger);
    readMaterial(f, c);
}

// A number, or "Infinity" / null for an unbreakable joint.
void readJoint(Joint2D& j, FieldReader& f) {
    Joint2D* joint = &j;
    // The reference is delivered through a callback, which holds the joint by pointer and uses no
    // other local of this function. An object without a Rigidbody2D counts as no connected body,
    // so the joint holds on to the world.
    f.readObjectRef("connectedBody", [joint](GameObject* go) {
        joint->setConnectedBody(go ? go->getComponent<Rigidbody2D>() : nullptr);
    });
    field(f, "enableCollision", j, &Joint2D::setEnableCollision);
    std::string text;
    // Read as raw JSON text because the field may be a number, a string or null.
    if (f.readJsonText("breakForce", text)) {
        auto json = parseField(f, "breakForce", text);
        // The order of the cases matters: 250 is accepted here, while -5 is outside the range,
        // falls to the is_number case and gets the message about the range rather than the one
        // about the type.
        if (auto force = JsonText::numberIn(json, 0, kMaxForce)) j.setBreakForce(static_cast<float>(*force));
        else if (json.is_number()) f.fail("breakForce", "must be from 0 to 1e6, or \"Infinity\"");
        else if (json.is_null() || json == "Infinity" || json == "inf") j.setBreakForce(Joint2D::kUnbreakable);
        else f.fail("breakForce", "must be a number or \"Infinity\"");
    }
}

void readAnchoredJoint(AnchoredJoint2D& j, FieldReader& f) {
    readJoint(j, f);
    fieldIn(f, "anchor", j, &AnchoredJoint2D::setAnchor, -L::kWorldExtent, L::kWorldExtent);
    // This point only lasts if autoConfigureConnectedAnchor is set to false as well. It is true by
    // default, and resolveAnchors then replaces the point.
    fieldIn(f, "connectedAnchor", j, &AnchoredJoint2D::setConnectedAnchor, -L::kWorldExtent, L::kWorldExtent);
    field(f, "autoConfigureConnectedAnchor", j, &AnchoredJoint2D::setAutoConfigureConnectedAnchor);
}

}  // namespace

void registerPhysicsComponents() {
    ComponentRegistry::add<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& rb, FieldReader& f) {
        // Starts from the current type; setBodyType runs only when the field is present.
        RigidbodyType2D type = rb.bodyType();
        if (f.readEnum("bodyType", type, {{"Dynamic", RigidbodyType2D::Dynamic},
                                          {"Kinematic", RigidbodyType2D::Kinematic},
                                          {"Static", RigidbodyType2D::Static}}))
            rb.setBodyType(type);
        field(f, "isKinematic", rb, &Rigidbody2D::setIsKinematic);
        field(f, "simulated", rb, &Rigidbody2D::setSimulated);
        fieldIn(f, "mass", rb, &Rigidbody2D::setMass, 0, L::kMaxMass);
        // Negative values are allowed and turn gravity round for this body.
        fieldIn(f, "gravityScale", rb, &Rigidbody2D::setGravityScale, -1e3, 1e3);
        fieldIn(f, "drag", rb, &Rigidbody2D::setDrag, 0, 1e4);
        fieldIn(f, "angularDrag", rb, &Rigidbody2D::setAngularDrag, 0, 1e4);
        field(f, "freezeRotation", rb, &Rigidbody2D::setFreezeRotation);
        fieldIn(f, "velocity", rb, &Rigidbody2D::setVelocity, -L::kMaxSpeed, L::kMaxSpeed);
        fieldIn(f, "angularVelocity", rb, &Rigidbody2D::setAngularVelocity, -L::kMaxSpeed, L::kMaxSpeed);
    });
    ComponentRegistry::add<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        fieldIn(f, "size", c, &BoxCollider2D::setSize, 0, L::kMaxSize);
    });
    ComponentRegistry::add<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        fieldIn(f, "radius", c, &CircleCollider2D::setRadius, 0, L::kMaxSize);
    });
    ComponentRegistry::add<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        // For a list of points the range applies to the coordinates, which keeps the vertices
        // within the world's extent.
        fieldIn(f, "points", c, &PolygonCollider2D::setPoints, -L::kWorldExtent, L::kWorldExtent);
    });
    ComponentRegistry::add<EdgeCollider2D>("EdgeCollider2D", [](EdgeCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        fieldIn(f, "points", c, &EdgeCollider2D::setPoints, -L::kWorldExtent, L::kWorldExtent);
    });
    ComponentRegistry::add<HingeJoint2D>("HingeJoint2D", [](HingeJoint2D& j, FieldReader& f) {
        readAnchoredJoint(j, f);
        field(f, "useLimits", j, &HingeJoint2D::setUseLimits);
        // The present limits are loaded first so that a scene may give just one of them. With the
        // defaults 0 and 359, a lone lowerAngle of -45 leads to setLimits(-45, 359). A single call
        // also means the setter gets the final pair and not a mix of new and old.
        float lower = j.lowerAngle(), upper = j.upperAngle();
        bool hasLower = f.read("lowerAngle", lower);
        bool hasUpper = f.read("upperAngle", upper);
        if (hasLower || hasUpper) j.setLimits(lower, upper);
        field(f, "useMotor", j, &HingeJoint2D::setUseMotor);
        fieldIn(f, "motorSpeed", j, &HingeJoint2D::setMotorSpeed, -L::kMaxSpeed, L::kMaxSpeed);
        fieldIn(f, "maxMotorTorque", j, &HingeJoint2D::setMaxMotorTorque, 0, kMaxForce);
    });
    ComponentRegistry::add<SpringJoint2D>("SpringJoint2D", [](SpringJoint2D& j, FieldReader& f) {
        readAnchoredJoint(j, f);
        field(f, "autoConfigureDistance", j, &SpringJoint2D::setAutoConfigureDistance);
        fieldIn(f, "distance", j, &SpringJoint2D::setDistance, 0, L::kWorldExtent);
        fieldIn(f, "frequency", j, &SpringJoint2D::setFrequency, 0, 1e3);
        fieldIn(f, "dampingRatio", j, &SpringJoint2D::setDampingRatio, 0, 1e3);
    });
    ComponentRegistry::add<AreaEffector2D>("AreaEffector2D", [](AreaEffector2D& e, FieldReader& f) {
        // These are public members, so the reader writes straight into them and no setter runs.
        f.read("forceAngle", e.forceAngle);
        f.read("useGlobalAngle", e.useGlobalAngle);
        f.read("forceMagnitude", e.forceMagnitude);
        f.readInRange("drag", e.drag, 0, 1e4);
        f.readInRange("angularDrag", e.angularDrag, 0, 1e4);
    });
}

}  // namespace douse
