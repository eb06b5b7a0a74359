/*
 * Tells the component registry how to fill four drawing components from scene data, one function
 * per component name. Each function asks the field reader for named fields and writes them into
 * the component, so where two fields set the same thing, the later read wins. Sprite paths go
 * through one helper that asks the current sprite cache, which therefore has to be in place before
 * scenes with sprites are read.
 */
#include "engine/render/RenderComponents.h"

#include "engine/fx/LineRenderer.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ViewEdgeAnchor.h"
#include "engine/scene/ComponentRegistry.h"

namespace douse {
namespace {

// A sprite field is a resource path; null when empty or when nothing can load it.
void readSprite(FieldReader& f, std::string_view field, SpritePtr& out) {
    // Kept: a run-time template instance (a hopper's rock) reads its sprite without allocating.
    thread_local std::string path;
    // When nothing is read the sprite keeps its value; an empty path is different and clears it.
    if (!f.read(field, path)) return;
    if (path.empty()) {
        out = nullptr;
        return;
    }
    if (SpriteCache* cache = SpriteCache::current()) {
        out = cache->load(path);
        return;
    }
    // Without a cache the sprite also keeps its value. The static flag limits the log to one line,
    // naming the first path met.
    static bool warned = false;
    if (!warned) Log::warning("no sprite cache: sprites in scene files are not loaded (first: " + path + ")");
    warned = true;
}

}  // namespace

void registerRenderComponents() {
    ComponentRegistry::add<Camera>("Camera", [](Camera& c, FieldReader& f) {
        f.read("orthographicSize", c.orthographicSize);
        if (c.orthographicSize <= 0) f.fail("orthographicSize", "must be positive");
        f.read("backgroundColor", c.backgroundColor);
    });
    ComponentRegistry::add<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& s, FieldReader& f) {
        readSprite(f, "sprite", s.sprite);
        f.read("color", s.color);
        f.read("flipX", s.flipX);
        f.read("flipY", s.flipY);
        f.read("sortingOrder", s.sortingOrder);
        f.readEnum("drawMode", s.drawMode,
                   {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});
        f.read("size", s.size);
    });
    ComponentRegistry::add<ViewEdgeAnchor>("ViewEdgeAnchor", [](ViewEdgeAnchor& a, FieldReader& f) {
        f.readEnum("edge", a.edge,
                   {{"Top", ViewEdgeAnchor::Edge::Top}, {"Bottom", ViewEdgeAnchor::Edge::Bottom},
                    {"Left", ViewEdgeAnchor::Edge::Left}, {"Right", ViewEdgeAnchor::Edge::Right}});
    });
    ComponentRegistry::add<LineRenderer>("LineRenderer", [](LineRenderer& l, FieldReader& f) {
        f.read("positions", l.positions);
        f.read("useWorldSpace", l.useWorldSpace);
        f.read("loop", l.loop);
        float width = 0;
        // The shorthand goes first so that an end given beside it wins: width 4 with endWidth 1
        // leaves the end at 1.
        if (f.read("width", width)) l.setWidth(width);
        f.read("startWidth", l.startWidth);
        f.read("endWidth", l.endWidth);
        Color color;
        // Same order as the widths; the local keeps setColor from running when the field is
        // absent.
        if (f.read("color", color)) l.setColor(color);
        f.read("startColor", l.startColor);
        f.read("endColor", l.endColor);
        f.read("sortingOrder", l.sortingOrder);
    });
}

}  // namespace douse
