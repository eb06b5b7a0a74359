/*
 * Connects the component names used in scene files to the UI classes, giving each a function that
 * copies fields from a FieldReader into a component. registerUiComponents hands these pairs to
 * ComponentRegistry, and the helpers above it read the parts that several components share: a
 * graphic's colour and raycast flag, an anchor, a layout group's padding. The quoted names are the
 * file format, so renaming one stops existing scene files from matching, while a C++ member can be
 * renamed freely. The values read here later steer the UI walk, which applies layout, clipping and
 * group alpha.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/VideoImage.h"

namespace douse {
namespace {

// Maps names rather than numbers, so files don't depend on the enum's order. That order still
// matters elsewhere: anchorHorizontal and anchorVerticalFromTop do arithmetic on it. MiddleRight
// is 5, so 5 % 3 = 2 gives 1.0 (right) and 5 / 3 = 1 gives 0.5 (middle).
void readAnchor(FieldReader& f, std::string_view field, TextAnchor& out) {
    f.readEnum(field, out,
               {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}});
}

// Works on the Graphic base, so Image, VideoImage and Text accept the same two fields. Hit-testing
// skips an object unless at least one of its enabled graphics has raycastTarget set.
void readGraphic(Graphic& g, FieldReader& f) {
    f.read("color", g.color);
    f.read("raycastTarget", g.raycastTarget);
}

// Padding as [left, right, top, bottom].
void readPadding(FieldReader& f, Padding& p) {
    std::vector<float> values;
    // Without a padding field the group keeps the padding it already had.
    if (!f.read("padding", values)) return;
    // This check has to come before the indexing below, which takes exactly four values by
    // position: [10, 20, 5, 0] gives left 10, right 20, top 5, bottom 0.
    if (values.size() != 4) f.fail("padding", "needs four numbers: left, right, top, bottom");
    p = {values[0], values[1], values[2], values[3]};
}

// Common to the vertical and grid groups, which differ only in the fields they read after this
// call.
void readLayout(LayoutGroup& g, FieldReader& f) {
    readPadding(f, g.padding);
    readAnchor(f, "childAlignment", g.childAlignment);
}

}  // namespace

void registerUiComponents() {
    ComponentRegistry::add<Canvas>("Canvas", [](Canvas& c, FieldReader& f) {
        // A root canvas always uses its sortingOrder. A nested one uses it only with
        // overrideSorting: a nested canvas with order 5 under a root with order 2 draws at 2
        // unless the flag is set.
        f.read("sortingOrder", c.sortingOrder);
        f.read("overrideSorting", c.overrideSorting);
        f.readEnum("scaleMode", c.scaleMode,
                   {{"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize},
                    {"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize}});
        f.read("referenceResolution", c.referenceResolution);
        f.read("matchWidthOrHeight", c.matchWidthOrHeight);
        // Goes to constantScaleFactor because scaleFactor on a Canvas is the method that returns
        // the scale in effect.
        f.read("scaleFactor", c.constantScaleFactor);
    });
    ComponentRegistry::add<RectTransform>("RectTransform", [](RectTransform& r, FieldReader& f) {
        // One variable serves all the reads, so each setter must stay behind its own test.
        // Otherwise a missing pivot would be set to whatever the previous field left here.
        Vec2 v;
        // The setters run in this order whatever the order in the file: anchors and pivot, then
        // position and size, then the offsets. A file that gives both sizeDelta and offsets
        // therefore has the offsets applied last.
        if (f.read("anchorMin", v)) r.setAnchorMin(v);
        if (f.read("anchorMax", v)) r.setAnchorMax(v);
        if (f.read("pivot", v)) r.setPivot(v);
        if (f.read("anchoredPosition", v)) r.setAnchoredPosition(v);
        if (f.read("sizeDelta", v)) r.setSizeDelta(v);
        if (f.read("offsetMin", v)) r.setOffsetMin(v);
        if (f.read("offsetMax", v)) r.setOffsetMax(v);
    });
    ComponentRegistry::add<Image>("Image", [](Image& i, FieldReader& f) {
        readGraphic(i, f);
        f.read("sprite", i.spritePath);
        f.readEnum("imageType", i.type,  // "type" names the component in files
                   {{"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                    {"Tiled", Image::Type::Tiled}, {"Filled", Image::Type::Filled}});
        f.readEnum("fillMethod", i.fillMethod,
                   {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
                    {"Radial360", Image::FillMethod::Radial360}});
        f.read("fillOrigin", i.fillOrigin);
        f.read("fillAmount", i.fillAmount);
        f.read("fillClockwise", i.fillClockwise);
        f.read("preserveAspect", i.preserveAspect);
    });
    ComponentRegistry::add<VideoImage>("VideoImage", [](VideoImage& v, FieldReader& f) {
        readGraphic(v, f);
        f.read("player", v.player);
    });
    ComponentRegistry::add<Text>("Text", [](Text& t, FieldReader& f) {
        readGraphic(t, f);
        f.read("text", t.text);
        f.read("fontSize", t.fontSize);
        readAnchor(f, "alignment", t.alignment);
        f.readEnum("horizontalOverflow", t.horizontalOverflow,
                   {{"Wrap", Text::HorizontalOverflow::Wrap}, {"Overflow", Text::HorizontalOverflow::Overflow}});
        f.readEnum("verticalOverflow", t.verticalOverflow,
                   {{"Truncate", Text::VerticalOverflow::Truncate}, {"Overflow", Text::VerticalOverflow::Overflow}});
        f.read("bestFit", t.bestFit);
        f.read("minSize", t.minSize);
        f.read("maxSize", t.maxSize);
        f.read("lineSpacing", t.lineSpacing);
    });
    ComponentRegistry::add<Button>("Button", [](Button& b, FieldReader& f) {
        f.read("interactable", b.interactable);
        f.readEnum("transition", b.transition,
                   {{"None", Button::Transition::None}, {"ColorTint", Button::Transition::ColorTint},
                    {"Scale", Button::Transition::Scale}});
        f.read("targetGraphic", b.targetGraphic);
        f.read("normalColor", b.normalColor);
        f.read("pressedColor", b.pressedColor);
        f.read("disabledColor", b.disabledColor);
        f.read("pressedScale", b.pressedScale);
    });
    // While a ScrollRect is enabled, the UI walk clips the children of the object its viewRect
    // returns, so that object needs no RectMask2D of its own.
    ComponentRegistry::add<ScrollRect>("ScrollRect", [](ScrollRect& s, FieldReader& f) {
        f.read("content", s.content);
        f.read("viewport", s.viewport);
        f.readEnum("movementType", s.movementType,
                   {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                    {"Elastic", ScrollRect::MovementType::Elastic}, {"Clamped", ScrollRect::MovementType::Clamped}});
        f.read("elasticity", s.elasticity);
        f.read("inertia", s.inertia);
        f.read("decelerationRate", s.decelerationRate);
    });
    ComponentRegistry::add<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, FieldReader& f) {
        readLayout(g, f);
        f.read("spacing", g.spacing);
        f.read("childControlWidth", g.childControlWidth);
        f.read("childControlHeight", g.childControlHeight);
        f.read("childHeight", g.childHeight);
    });
    ComponentRegistry::add<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, FieldReader& f) {
        readLayout(g, f);
        f.read("cellSize", g.cellSize);
        f.read("spacing", g.spacing);
        f.readEnum("constraint", g.constraint,
                   {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                    {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount}});
        f.read("constraintCount", g.constraintCount);
    });
    // The walk runs the fitter before it computes the object's rect, so the fitted size takes
    // effect in the same pass.
    ComponentRegistry::add<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, FieldReader& f) {
        f.read("fitVertical", c.fitVertical);
        f.read("fitHorizontal", c.fitHorizontal);
        f.read("minWidth", c.minWidth);
    });
    ComponentRegistry::add<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& f) {
        // Stored as groupAlpha. The walk multiplies it down the tree, so 0.5 inside 0.5 draws at
        // 0.25, unless ignoreParentGroups restarts the product at this group.
        f.read("alpha", g.groupAlpha);
        f.read("interactable", g.interactable);
        f.read("blocksRaycasts", g.blocksRaycasts);
        f.read("ignoreParentGroups", g.ignoreParentGroups);
    });
    // Registered without a reader because there are no fields to load: the clip area is the
    // object's own rect, and only the enabled flag switches it.
    ComponentRegistry::add<RectMask2D>("RectMask2D");
}

}  // namespace douse
