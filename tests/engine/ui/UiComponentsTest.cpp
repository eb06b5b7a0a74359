/*
 * Checks that values named as in a scene file end up in the right members of the UI components. A
 * test fills a MapReader with named values, and load finds the component type in the registry,
 * creates a component, lets the type read its fields from the map, and attaches the result to a
 * new object. Registration has to come first, since the lookups depend on it. Values of the wrong
 * kind and unknown enum names surface as exceptions from the reader's fail.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <variant>

#include "tests/engine/ui/UiTestSupport.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

using namespace douse;
using namespace douse::test;

namespace {

// Fields from a map, as a scene file would give them.
class MapReader : public FieldReader {
public:
    using Value = std::variant<bool, int, float, std::string, Vec2, Color, std::vector<float>>;
    // The transparent std::less<> lets find take a string_view without building a string first.
    std::map<std::string, Value, std::less<>> fields;

    template <class T>
    bool get(std::string_view field, T& out) {
        auto it = fields.find(field);
        if (it == fields.end()) return false;
        if (auto* v = std::get_if<T>(&it->second)) {
            out = *v;
            return true;
        }
        // Never returns, which is why no value is returned after it.
        fail(field, "wrong kind");
    }
    bool read(std::string_view f, bool& o) override { return get(f, o); }
    bool read(std::string_view f, int& o) override { return get(f, o); }
    bool read(std::string_view f, float& o) override { return get(f, o); }
    // The overloads that return a plain false report their field as absent, even if the map has an
    // entry by that name.
    bool read(std::string_view f, double&) override { return false; }
    bool read(std::string_view f, std::string& o) override { return get(f, o); }
    bool read(std::string_view f, Vec2& o) override { return get(f, o); }
    bool read(std::string_view f, Color& o) override { return get(f, o); }
    bool read(std::string_view, std::vector<int>&) override { return false; }
    bool read(std::string_view f, std::vector<float>& o) override { return get(f, o); }
    bool read(std::string_view, std::vector<std::string>&) override { return false; }
    bool read(std::string_view, std::vector<Vec2>&) override { return false; }
    bool readJsonText(std::string_view, std::string&) override { return false; }
    bool readObjectRef(std::string_view, std::function<void(GameObject*)>) override { return false; }
    bool readObjectRefs(std::string_view, std::function<void(std::vector<GameObject*>)>) override { return false; }
    // Throws, because the interface promises that fail does not return. The field's name leads the
    // message.
    [[noreturn]] void fail(std::string_view field, std::string_view problem) override {
        throw std::runtime_error(std::string(field) + ": " + std::string(problem));
    }
};

class UiComponentsTest : public UiTest {
protected:
    template <class T>
    T* load(const std::string& type, MapReader& reader) {
        const ComponentType* t = ComponentRegistry::find(type);
        // EXPECT and an explicit return, because ASSERT can only be used in functions that return
        // void.
        EXPECT_NE(t, nullptr) << type;
        if (!t) return nullptr;
        auto component = t->create();
        // Fields are read before the component has an owner. If reading throws, no object has been
        // created yet.
        t->readFields(*component, reader);
        // Null when the registered type creates something other than T; the callers assert on it.
        T* raw = dynamic_cast<T*>(component.get());
        // The object holds on to the component, so the raw pointer stays usable after the local
        // one is gone.
        GameObject::create(type)->attach(component);
        return raw;
    }
};

}  // namespace

TEST_F(UiComponentsTest, SceneFieldsReachTheComponents) {
    registerUiComponents();
    MapReader text;
    text.fields = {{"text", std::string("Play")}, {"fontSize", 64}, {"alignment", std::string("MiddleCenter")},
                   {"horizontalOverflow", std::string("Overflow")}, {"bestFit", true}, {"color", Color{1, 0, 0, 1}}};
    Text* t = load<Text>("Text", text);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Play");
    EXPECT_EQ(t->fontSize, 64);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(t->horizontalOverflow, Text::HorizontalOverflow::Overflow);
    EXPECT_TRUE(t->bestFit);
    EXPECT_EQ(t->color, (Color{1, 0, 0, 1}));

    MapReader rect;
    rect.fields = {{"anchorMin", Vec2{0, 0}}, {"anchorMax", Vec2{1, 1}}, {"offsetMin", Vec2{10, 20}},
                   {"offsetMax", Vec2{-10, -20}}};
    auto* rt = load<RectTransform>("RectTransform", rect);
    ASSERT_NE(rt, nullptr);
    // With the anchors on the parent's corners the offsets are margins: 10 on the left and right,
    // 20 at the top and bottom. They have to come back unchanged, whatever position and size they
    // are stored as.
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-10, -20}));

    MapReader image;
    // Names in the scene data differ from the members in places: imageType sets type, and sprite
    // sets spritePath.
    image.fields = {{"imageType", std::string("Filled")}, {"fillMethod", std::string("Radial360")}, {"fillAmount", 0.5f},
                    {"sprite", std::string("Art/UI/star.png")}};
    Image* img = load<Image>("Image", image);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->type, Image::Type::Filled);
    EXPECT_EQ(img->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(img->spritePath, "Art/UI/star.png");

    MapReader grid;
    grid.fields = {{"padding", std::vector<float>{1, 2, 3, 4}}, {"constraint", std::string("FixedColumnCount")},
                   {"constraintCount", 3}, {"cellSize", Vec2{150, 160}}};
    auto* g = load<GridLayoutGroup>("GridLayoutGroup", grid);
    ASSERT_NE(g, nullptr);
    // Padding is a plain list of numbers in which the third is the top. Four different values make
    // a mixed-up order show.
    EXPECT_EQ(g->padding.top, 3);
    EXPECT_EQ(g->constraintCount, 3);

    // For these types only the registration under the scene name is checked, not their fields.
    for (const char* type : {"Canvas", "Button", "ScrollRect", "VerticalLayoutGroup", "ContentSizeFitter",
                             "CanvasGroup", "RectMask2D"})
        EXPECT_NE(ComponentRegistry::find(type), nullptr) << type;

    MapReader bad;
    bad.fields = {{"imageType", std::string("Stretchy")}};
    // Without the exception a misspelt name would quietly leave the image with its default type.
    EXPECT_THROW(load<Image>("Image", bad), std::runtime_error) << "an unknown name is reported";
}
