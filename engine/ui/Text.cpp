/*
 * Turns a string into textured quads: a font size is chosen, the text is laid out in pixels, and
 * populate draws the runs of the visible lines through the texture cache. Sizes and rects are in
 * canvas units, multiplied by scale for layout and divided by it again for drawing. A single
 * stored layout serves measuring, fitting and drawing, so a request with other settings replaces
 * it.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include <SDL_ttf.h>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextDirection.h"

namespace douse {

void Text::setLanguage(std::string language) { FontLibrary::setLanguage(std::move(language)); }
const std::string& Text::language() { return FontLibrary::language(); }

namespace {
// At least one pixel, so a tiny scale does not ask for a font of size zero.
int toPixels(float canvasUnits, float scale) { return std::max(1, int(std::lround(canvasUnits * scale))); }
}  // namespace

// The returned reference is to layout_, whose contents change at the next call with a different
// key. A maxWidth of 0 means no wrapping.
const ShapedText& Text::layoutAt(int pixelSize, int maxWidth) {
    // Compared in place: drawing asks every frame, and the answer is nearly always "the same".
    const std::string& language = FontLibrary::language();
    if (key_.text != text || key_.language != language || key_.pixelSize != pixelSize || key_.maxWidth != maxWidth ||
        key_.lineSpacing != lineSpacing) {
        layout_ = TextShaper::layout(text, FontLibrary::currentFace(), pixelSize, maxWidth, lineSpacing);
        key_ = {text, language, pixelSize, maxWidth, lineSpacing};
    }
    return layout_;
}

// Searches by halving, which relies on larger sizes not fitting once a smaller one fails. Probing
// overwrites layout_, so callers lay the text out again at the returned size.
int Text::fitFontSize(float scale, const UiRect& rect) {
    const FitKey fitKey{minSize, maxSize, horizontalOverflow};
    if (fitText_ == text && fitLanguage_ == FontLibrary::language() && fitKey == fitKey_ &&
        rect.size() == fitRect_.size() && scale == fitScale_)
        return fitSize_;
    int maxWidth = int(std::floor(rect.width * scale));
    int maxHeight = int(std::floor(rect.height * scale));
    bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    auto fits = [&](int size) {
        const ShapedText& s = layoutAt(toPixels(float(size), scale), wrap ? maxWidth : 0);
        // Width is checked even when wrapping, because a single cluster wider than the rect still
        // gets a line of its own.
        return s.width <= maxWidth && s.height() <= maxHeight;
    };
    // The largest size that fits; the minimum when none does.
    int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize), best = lo;
    // From 10 to 40 with 27 the largest that fits, it tries 25, 33, 29, 27 and 28. The last probe
    // is 28, so layout_ is then not the answer's layout.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    fitText_ = text;
    fitLanguage_ = FontLibrary::language();
    fitKey_ = fitKey;
    fitRect_ = rect;
    fitScale_ = scale;
    fitSize_ = best;
    return best;
}

int Text::resolvedFontSize(float scale) {
    if (!bestFit) return fontSize;
    RectTransform* rt = rectTransform();
    return rt ? fitFontSize(scale, rt->rect()) : fontSize;
}

const ShapedText& Text::shaped(float scale) {
    RectTransform* rt = rectTransform();
    UiRect r = rt ? rt->rect() : UiRect{};
    int size = bestFit ? fitFontSize(scale, r) : fontSize;
    // Held at 1 because 0 would turn wrapping off for a rect narrower than a pixel.
    int maxWidth = horizontalOverflow == HorizontalOverflow::Wrap ? std::max(1, int(std::floor(r.width * scale))) : 0;
    return layoutAt(toPixels(float(size), scale), maxWidth);
}

// Includes lines that populate would truncate, and scale must not be zero.
Vec2 Text::preferredSize(float scale) {
    const ShapedText& s = shaped(scale);
    return {s.width / scale, s.height() / scale};
}

float Text::horizontalAnchor() const {
    // The flag tells a direction not yet worked out from one stored for an empty text.
    if (!directionKnown_ || directionText_ != text) {
        directionText_ = text;
        rightToLeft_ = readsRightToLeft(text);
        directionKnown_ = true;
    }
    const float h = anchorHorizontal(alignment);
    // A layout's start is the reading side: the right for a right-to-left text.
    return rightToLeft_ ? 1.0f - h : h;
}

void Text::populate(UiDrawContext& ctx) {
    if (text.empty() || !ctx.backend || !ctx.texts) return;
    Color c = drawColor(ctx.alpha);
    if (c.a <= 0) return;
    float scale = ctx.scaleFactor > 0 ? ctx.scaleFactor : 1.0f;
    const UiRect& r = ctx.rect;
    int size = bestFit ? fitFontSize(scale, r) : fontSize;
    int pixelSize = toPixels(float(size), scale);
    int maxWidth = horizontalOverflow == HorizontalOverflow::Wrap ? std::max(1, int(std::floor(r.width * scale))) : 0;
    const ShapedText& s = layoutAt(pixelSize, maxWidth);
    if (s.lines.empty()) return;

    size_t lineCount = s.lines.size();
    // The small addition keeps a line that float rounding would lose when the rect is exactly a
    // whole number of lines high. A height of 100 pixels with a skip of 40 gives 2 lines.
    if (verticalOverflow == VerticalOverflow::Truncate) {
        // A rect squeezed to nothing (or inside out) still shows its first line.
        size_t fit = size_t(std::max(0.0f, std::floor(r.height * scale / s.lineSkip + 1e-3f)));
        lineCount = std::clamp<size_t>(fit, 1, lineCount);
    }
    // Pixel offsets inside the rect, measured from its top-left corner.
    float rectW = r.width * scale, rectH = r.height * scale;
    // Negative when the lines are taller than the rect and not anchored to its top: 3 lines of 40
    // in 100 pixels at a factor of 0.5 start at -10.
    float blockTop = (rectH - float(lineCount * s.lineSkip)) * anchorVerticalFromTop(alignment);
    const float horizontal = horizontalAnchor();
    for (size_t i = 0; i < lineCount; ++i) {
        const ShapedLine& line = s.lines[i];
        // Whole pixel offsets keep the glyph textures from being blurred by a fractional shift
        // inside the rect.
        float x = std::round((rectW - line.width) * horizontal);
        float top = std::round(blockTop + float(i * s.lineSkip));
        for (const ShapedRun& run : line.runs) {
            TexturePtr texture = ctx.texts->get(*ctx.backend, run, pixelSize);
            if (texture) {
                // Runs in another face sit on the same baseline.
                TTF_Font* font = FontLibrary::open(run.face, pixelSize);
                float baselineShift = font ? float(s.ascent - TTF_FontAscent(font)) : 0.0f;
                // Canvas y grows upwards while top counts down from the rect's upper edge. With
                // height 100, scale 2, top 10 and a texture 40 high, the quad spans 75 to 95 above
                // r.y.
                Vec2 min{r.x + x / scale, r.y + r.height - (top + baselineShift + texture->height) / scale};
                Vec2 max{min.x + texture->width / scale, min.y + texture->height / scale};
                UiMesh mesh(ctx, texture.get());
                mesh.addQuad(min, max, {0, 0}, {1, 1}, c);
            }
            // Advances even without a texture, so blank runs keep their space.
            x += float(run.width);
        }
    }
}

}  // namespace douse
