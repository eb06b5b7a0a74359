#pragma once
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawContext.h"

namespace douse {

class RectTransform;

// Something a canvas draws (image, text) and the pointer can hit. Colour is the graphic's own;
// transitionTint is a multiplier a Button drives for its pressed and disabled looks.
class Graphic : public Component, public AlphaTarget {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color transitionTint = Color::white();

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    void awake() override;
    RectTransform* rectTransform() const;

    // The vertex colour: colour x tint x the canvas groups' alpha.
    Color drawColor(float groupAlpha) const {
        return {color.r * transitionTint.r, color.g * transitionTint.g, color.b * transitionTint.b,
                color.a * transitionTint.a * groupAlpha};
    }

    // Adds this graphic's draw items; ctx carries its rect and mapping.
    virtual void populate(UiDrawContext& ctx) = 0;
};

}  // namespace douse
