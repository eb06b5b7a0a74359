/*
 * Draws a sprite, or a plain coloured shape without one, into a rect in one of four ways.
 * populate() gets the sprite from activeSprite(), which looks up spritePath when first needed,
 * then fits the rect, lets one mesh builder fill the mesh and submits it. The resolver and
 * preparer are process-wide hooks shared by all images; until they are set, paths resolve to
 * nothing and preparing does nothing.
 */
#include "engine/ui/Image.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextDirection.h"

namespace douse {

namespace {
std::function<SpritePtr(const std::string&)>& resolver() {
    static std::function<SpritePtr(const std::string&)> r;
    return r;
}

// The drawn rect once preserveAspect has fitted the sprite inside, placed by the pivot.
UiRect fitAspect(const UiRect& r, const Sprite& s, Vec2 pivot) {
    // An empty sprite or rect has no usable aspect; returning the rect as it is avoids dividing by
    // zero.
    if (s.width <= 0 || s.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = s.width / s.height;
    UiRect out = r;
    // A 200x100 rect with a square sprite compares 2 with 1, so the width becomes 100; a pivot of
    // 0.5 then moves x by 50, while 0 would keep the left edge.
    if (r.width / r.height > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

std::function<void(const std::vector<std::string>&)>& preparer() {
    static std::function<void(const std::vector<std::string>&)> p;
    return p;
}

}  // namespace

void Image::setSpritePreparer(std::function<void(const std::vector<std::string>&)> p) { preparer() = std::move(p); }

void Image::prepareSprites(const std::vector<std::string>& paths) {
    if (preparer()) preparer()(paths);
}

void Image::setSpriteResolver(std::function<SpritePtr(const std::string&)> r) { resolver() = std::move(r); }

SpritePtr Image::resolveSprite(const std::string& path) {
    if (!resolver()) return nullptr;
    return resolver()(path);
}

const Sprite* Image::activeSprite() {
    if (overrideSprite) return overrideSprite.get();
    // A sprite already set wins over the path. Without a resolver the path is kept, so the lookup
    // can still happen later.
    if (!sprite && !spritePath.empty() && resolver()) {
        sprite = resolveSprite(spritePath);
        if (!sprite) {
            Log::warning("Image: no sprite \"" + spritePath + "\" for " + gameObject()->path());
            // Forgetting the path stops the lookup and its warning from repeating on every draw.
            spritePath.clear();
        }
    }
    return sprite.get();
}

void Image::setNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // A sprite with twice the reference pixels per unit comes out at half its pixel size.
    float k = s->pixelsPerUnit > 0 ? kReferencePixelsPerUnit / s->pixelsPerUnit : 1.0f;
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({s->width * k, s->height * k});
}

void Image::populate(UiDrawContext& ctx) {
    const Sprite* s = activeSprite();
    Color c = drawColor(ctx.alpha);
    // The sprite is resolved before this test, so a fully transparent image still loads it but
    // submits no mesh.
    if (c.a <= 0) return;
    UiMesh mesh(ctx, s && s->texture ? s->texture.get() : nullptr);
    UiRect r = ctx.rect;
    SpriteUv uv = SpriteUv::of(s);
    RectTransform* rt = rectTransform();
    // Sliced and tiled images ignore preserveAspect and cover the whole rect.
    bool keepAspect = preserveAspect && s && (type == Type::Simple || type == Type::Filled);
    if (keepAspect) r = fitAspect(r, *s, rt ? rt->pivot() : Vec2{0.5f, 0.5f});
    switch (type) {
        case Type::Simple: buildSimple(mesh, r, uv, c); break;
        case Type::Sliced:
            if (s && s->hasBorder()) buildSliced(mesh, r, *s, c);
            else buildSimple(mesh, r, uv, c);
            break;
        case Type::Tiled:
            if (s) buildTiled(mesh, r, *s, c);
            else buildSimple(mesh, r, uv, c);
            break;
        case Type::Filled: {
            const bool vertical = fillMethod == FillMethod::Vertical;
            // A bar fills the way its language reads: an origin at the start of the line is at
            // the right in a right-to-left language.
            bool fromFarEnd = fillOrigin == 1;
            // Only horizontal fills are mirrored: in a right-to-left language origin 0 becomes the
            // far end and 1 the near end.
            if (fillMethod == FillMethod::Horizontal && languageReadsRightToLeft(FontLibrary::language()))
                fromFarEnd = !fromFarEnd;
            // Tested before the border, so a radial fill does not slice a bordered sprite; it
            // takes fillOrigin as set, not fromFarEnd.
            if (fillMethod == FillMethod::Radial360)
                buildFilledRadial(mesh, r, uv, c, fillOrigin, fillClockwise, fillAmount);
            else if (s && s->hasBorder())
                buildFilledSliced(mesh, r, *s, c, vertical, fromFarEnd, fillAmount);
            else
                buildFilledLinear(mesh, r, uv, c, vertical, fromFarEnd, fillAmount);
            break;
        }
    }
    mesh.submit();
}

}  // namespace douse
