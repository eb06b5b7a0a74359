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
#include "engine/scene/ComponentRegistry.h"

namespace douse {
namespace {

// Reads a field into a setter, starting from nothing: the setter only runs when it is present.
template <class Object, class Base, class T>
void field(FieldReader& f, std::string_view name, Object& object, void (Base::*set)(T)) {
    std::decay_t<T> value{};
    if (f.read(name, value)) (object.*set)(std::move(value));
}

nlohmann::json parseField(FieldReader& f, std::string_view name, const std::string& text) {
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
    auto material = std::make_shared<PhysicsMaterial2D>();
    auto number = [&](const char* key, float& out) {
        if (!json.contains(key)) return;
        if (!json[key].is_number()) f.fail("material", std::string(key) + " must be a number");
        out = json[key].get<float>();
    };
    number("friction", material->friction);
    number("bounciness", material->bounciness);
    c.setMaterial(std::move(material));
}

void readCollider(Collider2D& c, FieldReader& f) {
    field(f, "offset", c, &Collider2D::setOffset);
    field(f, "isTrigger", c, &Collider2D::setIsTrigger);
    readMaterial(f, c);
}

// A number, or "Infinity" / null for an unbreakable joint.
void readJoint(Joint2D& j, FieldReader& f) {
    Joint2D* joint = &j;
    f.readObjectRef("connectedBody", [joint](GameObject* go) {
        joint->setConnectedBody(go ? go->getComponent<Rigidbody2D>() : nullptr);
    });
    field(f, "enableCollision", j, &Joint2D::setEnableCollision);
    std::string text;
    if (f.readJsonText("breakForce", text)) {
        auto json = parseField(f, "breakForce", text);
        if (json.is_number()) j.setBreakForce(json.get<float>());
        else if (json.is_null() || json == "Infinity" || json == "inf") j.setBreakForce(Joint2D::kUnbreakable);
        else f.fail("breakForce", "must be a number or \"Infinity\"");
    }
}

void readAnchoredJoint(AnchoredJoint2D& j, FieldReader& f) {
    readJoint(j, f);
    field(f, "anchor", j, &AnchoredJoint2D::setAnchor);
    field(f, "connectedAnchor", j, &AnchoredJoint2D::setConnectedAnchor);
    field(f, "autoConfigureConnectedAnchor", j, &AnchoredJoint2D::setAutoConfigureConnectedAnchor);
}

}  // namespace

void registerPhysicsComponents() {
    ComponentRegistry::add<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& rb, FieldReader& f) {
        RigidbodyType2D type = rb.bodyType();
        if (f.readEnum("bodyType", type, {{"Dynamic", RigidbodyType2D::Dynamic},
                                          {"Kinematic", RigidbodyType2D::Kinematic},
                                          {"Static", RigidbodyType2D::Static}}))
            rb.setBodyType(type);
        field(f, "isKinematic", rb, &Rigidbody2D::setIsKinematic);
        field(f, "simulated", rb, &Rigidbody2D::setSimulated);
        field(f, "mass", rb, &Rigidbody2D::setMass);
        field(f, "gravityScale", rb, &Rigidbody2D::setGravityScale);
        field(f, "drag", rb, &Rigidbody2D::setDrag);
        field(f, "angularDrag", rb, &Rigidbody2D::setAngularDrag);
        field(f, "freezeRotation", rb, &Rigidbody2D::setFreezeRotation);
        field(f, "velocity", rb, &Rigidbody2D::setVelocity);
        field(f, "angularVelocity", rb, &Rigidbody2D::setAngularVelocity);
    });
    ComponentRegistry::add<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        field(f, "size", c, &BoxCollider2D::setSize);
    });
    ComponentRegistry::add<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        field(f, "radius", c, &CircleCollider2D::setRadius);
    });
    ComponentRegistry::add<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        field(f, "points", c, &PolygonCollider2D::setPoints);
    });
    ComponentRegistry::add<EdgeCollider2D>("EdgeCollider2D", [](EdgeCollider2D& c, FieldReader& f) {
        readCollider(c, f);
        field(f, "points", c, &EdgeCollider2D::setPoints);
    });
    ComponentRegistry::add<HingeJoint2D>("HingeJoint2D", [](HingeJoint2D& j, FieldReader& f) {
        readAnchoredJoint(j, f);
        field(f, "useLimits", j, &HingeJoint2D::setUseLimits);
        float lower = j.lowerAngle(), upper = j.upperAngle();
        bool hasLower = f.read("lowerAngle", lower);
        bool hasUpper = f.read("upperAngle", upper);
        if (hasLower || hasUpper) j.setLimits(lower, upper);
        field(f, "useMotor", j, &HingeJoint2D::setUseMotor);
        field(f, "motorSpeed", j, &HingeJoint2D::setMotorSpeed);
        field(f, "maxMotorTorque", j, &HingeJoint2D::setMaxMotorTorque);
    });
    ComponentRegistry::add<SpringJoint2D>("SpringJoint2D", [](SpringJoint2D& j, FieldReader& f) {
        readAnchoredJoint(j, f);
        field(f, "autoConfigureDistance", j, &SpringJoint2D::setAutoConfigureDistance);
        field(f, "distance", j, &SpringJoint2D::setDistance);
        field(f, "frequency", j, &SpringJoint2D::setFrequency);
        field(f, "dampingRatio", j, &SpringJoint2D::setDampingRatio);
    });
    ComponentRegistry::add<AreaEffector2D>("AreaEffector2D", [](AreaEffector2D& e, FieldReader& f) {
        f.read("forceAngle", e.forceAngle);
        f.read("useGlobalAngle", e.useGlobalAngle);
        f.read("forceMagnitude", e.forceMagnitude);
        f.read("drag", e.drag);
        f.read("angularDrag", e.angularDrag);
    });
}

}  // namespace douse
