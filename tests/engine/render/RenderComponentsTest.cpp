/*
 * Builds drawing components the way a scene load would, from named fields, and checks that the
 * values arrive. MapFields plays the scene file: a test fills its map, and build looks the type up
 * in the ComponentRegistry, creates the component, lets the type read its fields and attaches it
 * to a new GameObject. The types must be registered before the first build. Bad values surface as
 * a std::runtime_error thrown by fail.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <variant>

#include "engine/fx/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

using namespace douse;

namespace {

// Fields from a map, as a scene file would give them; only the kinds the drawing
// components read.
class MapFields : public FieldReader {
public:
    using Value = std::variant<bool, float, std::string, Vec2, Color, std::vector<Vec2>>;
    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, Value, std::less<>> values;

    // A missing field returns false and leaves out untouched, so a default set beforehand
    // survives. A field stored as another kind than the one asked for makes std::get throw
    // std::bad_variant_access, which is not a std::runtime_error.
    template <class T>
    bool get(std::string_view field, T& out) {
        auto it = values.find(field);
        if (it == values.end()) return false;
        out = std::get<T>(it->second);
        return true;
    }
    bool read(std::string_view f, bool& out) override { return get(f, out); }
    // Value has no int, so whole numbers are stored as floats and cut towards zero: sortingOrder
    // 4.0f is read as 4. A test must therefore write 4.0f and not 4.
    bool read(std::string_view f, int& out) override {
        float v;
        if (!get(f, v)) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool read(std::string_view f, float& out) override { return get(f, out); }
    // Kinds that Value can't hold always answer as if the field were absent.
    bool read(std::string_view, double&) override { return false; }
    bool read(std::string_view f, std::string& out) override { return get(f, out); }
    bool read(std::string_view f, Vec2& out) override { return get(f, out); }
    bool read(std::string_view f, Color& out) override { return get(f, out); }
    bool read(std::string_view, std::vector<int>&) override { return false; }
    bool read(std::string_view, std::vector<float>&) override { return false; }
    bool read(std::string_view, std::vector<std::string>&) override { return false; }
    bool read(std::string_view f, std::vector<Vec2>& out) override { return get(f, out); }
    bool readJsonText(std::string_view, std::string&) override { return false; }
    bool readObjectRef(std::string_view, std::function<void(GameObject*)>) override { return false; }
    bool readObjectRefs(std::string_view, std::function<void(std::vector<GameObject*>)>) override { return false; }
    // Must leave by throwing, since it is declared noreturn; the message starts with the field's
    // name.
    [[noreturn]] void fail(std::string_view field, std::string_view problem) override {
        throw std::runtime_error(std::string(field) + ": " + std::string(problem));
    }
};

// T has to be the class registered under type, because the cast is unchecked. Fields are read
// before the GameObject is made, so a rejected field throws without leaving an object behind.
// Callers use the raw pointer after the local handle is gone, relying on the attached object to
// keep the component alive.
template <class T>
T* build(const std::string& type, MapFields& fields) {
    const ComponentType* t = ComponentRegistry::find(type);
    EXPECT_NE(t, nullptr) << type;
    auto component = t->create();
    t->readFields(*component, fields);
    auto* raw = static_cast<T*>(component.get());
    GameObject::create(type)->attach(component);
    return raw;
}

}  // namespace

TEST(RenderComponents, SceneFieldsReachTheComponents) {
    registerEngineComponents();
    Runtime runtime;
    RecordingBackend backend;
    SpriteCache cache(backend, "/nonexistent");
    auto panel = spriteFromTexture(backend.createTexture(nullptr, 8, 8, "Art/panel"));
    // The scene field carries only the name Art/panel; the sprite read back must be this very one,
    // found under that name.
    cache.put("Art/panel", panel);

    MapFields cameraFields;
    cameraFields.values = {{"orthographicSize", 9.6f}, {"backgroundColor", Color{0, 0, 0, 1}}};
    auto* camera = build<Camera>("Camera", cameraFields);
    EXPECT_EQ(camera->orthographicSize, 9.6f);
    EXPECT_EQ(camera->backgroundColor, (Color{0, 0, 0, 1}));

    MapFields spriteFields;
    spriteFields.values = {{"sprite", std::string("Art/panel")}, {"drawMode", std::string("Sliced")},
                           {"size", Vec2{3, 1}},                 {"flipY", true},
                           {"sortingOrder", 4.0f},               {"color", Color{1, 0, 0, 0.5f}}};
    auto* sprite = build<SpriteRenderer>("SpriteRenderer", spriteFields);
    EXPECT_EQ(sprite->sprite, panel);
    EXPECT_EQ(sprite->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(sprite->size, (Vec2{3, 1}));
    EXPECT_TRUE(sprite->flipY);
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_EQ(sprite->alpha(), 0.5f);

    MapFields lineFields;
    // width applies to both ends and endWidth then replaces the end, giving 0.3 and 0.1. The map
    // sorts endWidth before width, so this result comes from the order in which the component
    // asks, not from the order of the fields.
    lineFields.values = {{"positions", std::vector<Vec2>{{0, 0}, {1, 1}}}, {"width", 0.3f}, {"endWidth", 0.1f},
                         {"color", Color{0, 1, 0, 1}}, {"loop", true}, {"useWorldSpace", false}};
    auto* line = build<LineRenderer>("LineRenderer", lineFields);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->startWidth, 0.3f);
    EXPECT_EQ(line->endWidth, 0.1f);
    EXPECT_EQ(line->endColor, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(line->loop);
    EXPECT_FALSE(line->useWorldSpace);

    MapFields bad;
    bad.values = {{"drawMode", std::string("Stretched")}};
    EXPECT_THROW(build<SpriteRenderer>("SpriteRenderer", bad), std::runtime_error);
    // Assigning replaces the whole map, so drawMode is gone and the negative size alone must cause
    // the throw.
    bad.values = {{"orthographicSize", -1.0f}};
    EXPECT_THROW(build<Camera>("Camera", bad), std::runtime_error);
}
