/*
 * Turns simple shapes and lines of text into indexed triangles in a draw list. Each shape takes
 * the layer and order set at the time of the call, so set order before drawing; a later change
 * leaves earlier items as they are. Text comes from the cache as one textured quad per shaped run,
 * and the close button is put together from circles and lines.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextShaper.h"

namespace douse {

inline Color hexColor(uint32_t rgb, float a = 1) {
    // Takes red from the highest byte: 0xF4D03F gives 244, 208 and 63, each divided by 255.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Plain shapes and one-line texts in output pixels, for overlays drawn outside the UI canvases
// (the ad network's ads, debug buttons).
struct AdNetworkPainter {
    // The painter owns neither the list nor the cache; both must outlive it.
    DrawList& list;
    TextCache& text;
    RenderBackend* backend;
    int layer = 10;
    int order = 0;

    DrawItem& item(const Texture* texture = nullptr) const {
        DrawItem& d = list.add(DrawOrder{layer, order}, texture);
        d.source = "ads";
        return d;
    }

    // A rectangle with a top and a bottom colour.
    void rect(float x, float y, float w, float h, Color top, Color bottom) {
        DrawItem& d = item();
        // Corners run from top left by way of top right and bottom right to bottom left; the two
        // triangles share the diagonal from 0 to 2.
        d.vertices = {{{x, y}, top, {0, 0}}, {{x + w, y}, top, {1, 0}}, {{x + w, y + h}, bottom, {1, 1}},
                      {{x, y + h}, bottom, {0, 1}}};
        d.indices = {0, 1, 2, 0, 2, 3};
    }
    void rect(float x, float y, float w, float h, Color c) { rect(x, y, w, h, c, c); }

    void circle(float cx, float cy, float r, Color c) {
        DrawItem& d = item();
        constexpr int kSegments = 40;
        d.vertices.push_back({{cx, cy}, c, {0.5f, 0.5f}});
        // A fan around vertex 0. The rim has 41 points, numbered 1 to 41, the last repeating the
        // first so that the triangle (0, 40, 41) closes the circle.
        for (int i = 0; i <= kSegments; ++i) {
            float a = float(i) / kSegments * 6.2831853f;
            d.vertices.push_back({{cx + r * std::cos(a), cy + r * std::sin(a)}, c, {0.5f, 0.5f}});
        }
        for (int i = 1; i <= kSegments; ++i) d.indices.insert(d.indices.end(), {0, i, i + 1});
    }

    // A bar of the given thickness from a to b.
    void line(Vec2 a, Vec2 b, float thickness, Color c) {
        Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A line without length has no direction, and the division below would fail.
        if (len <= 0) return;
        // Half the thickness at right angles to the line: from (0, 0) to (10, 0) with thickness 4,
        // n is (0, 2) and the bar spans y from -2 to 2.
        Vec2 n{-d.y / len * thickness / 2, d.x / len * thickness / 2};
        DrawItem& it = item();
        it.vertices = {{a + n, c, {0, 0}}, {b + n, c, {1, 0}}, {b - n, c, {1, 1}}, {a - n, c, {0, 1}}};
        it.indices = {0, 1, 2, 0, 2, 3};
    }

    // One line of text centred on (cx, cy).
    void label(const std::string& s, float cx, float cy, float pixelSize, Color c) {
        if (!backend || s.empty()) return;
        // Whole pixels, at least 8: a size of 6.5 is cut to 6 and raised to 8.
        const int px = std::max(8, int(pixelSize));
        const FontFace face = FontLibrary::latinFace();
        const std::vector<ShapedRun>& runs = text.shapedLine(s, face, px);
        float width = 0, height = 0;
        // The first pass only measures, as the starting x depends on the total width. Widths add
        // up and the tallest run sets the height.
        for (const ShapedRun& run : runs) {
            if (TexturePtr t = text.get(*backend, run, px)) width += t->width, height = std::max(height, float(t->height));
        }
        float x = cx - width / 2, y = cy - height / 2;
        // Runs 60 and 40 wide centred on 500 start at 450 and 510. One without a texture is
        // skipped in both passes, so it leaves no gap.
        for (const ShapedRun& run : runs) {
            TexturePtr t = text.get(*backend, run, px);  // cached by the first pass
            if (!t) continue;
            DrawItem& d = item(t.get());
            float w = float(t->width), h = float(t->height);
            d.vertices = {{{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
            d.indices = {0, 1, 2, 0, 2, 3};
            x += w;
        }
    }

    // A round close button filling the square (x, y, size).
    void closeButton(float x, float y, float size) {
        const float cx = x + size / 2, cy = y + size / 2, arm = size * 0.2f;
        const float w = size;
        // Drawn from back to front: at size 120 a dark disc of radius 60, a white one of 52.8 that
        // leaves a 7.2 rim, then the two strokes of the cross.
        circle(cx, cy, w / 2, Color{0, 0, 0, 0.55f});
        circle(cx, cy, w / 2 - w * 0.06f, Color{1, 1, 1, 1});
        const Color ink{0.15f, 0.15f, 0.18f, 1};
        line({cx - arm, cy - arm}, {cx + arm, cy + arm}, w * 0.09f, ink);
        line({cx - arm, cy + arm}, {cx + arm, cy - arm}, w * 0.09f, ink);
    }
    static Color hex(uint32_t rgb, float a = 1) { return hexColor(rgb, a); }
};

}  // namespace douse
