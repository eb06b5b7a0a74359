/*
 * Draws the UI by walking the canvases and letting each visible graphic add its own items to the
 * draw list. The text cache's beginFrame and endFrame must bracket the walk, since graphics reach
 * the cache through their context. The list and backend pointers are set just before the walk for
 * drawNode to use.
 */
#include "engine/ui/UiSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalk.h"

namespace douse {

// The visitor is empty because the walk itself runs the fitters and layout groups.
void UiSystem::updateLayout() {
    walkUi([](const UiNode&) {});
}

void UiSystem::addDrawItems(DrawList& list, RenderBackend& backend) {
    texts_.beginFrame();
    list_ = &list;
    backend_ = &backend;
    // Captures only this: a small enough function stores it without allocating.
    walkUi([this](const UiNode& node) { drawNode(node); });
    texts_.endFrame();
}

void UiSystem::drawNode(const UiNode& node) {
    if (!node.rect || node.alpha <= 0 || node.clip.isEmpty()) return;
    bool named = false;
    node.object->forEachComponent<Graphic>([&](Graphic* g) {
        if (!g->enabled()) return;
        // The path is built once per object, and only if it has an enabled graphic. The context
        // merely views source_, which the next object overwrites.
        if (!named) node.object->writePath(source_);
        named = true;
        UiDrawContext ctx;
        ctx.list = list_;
        ctx.backend = backend_;
        ctx.texts = &texts_;
        ctx.matrix = node.matrix;
        ctx.rect = node.localRect;
        ctx.scaleFactor = node.scaleFactor;
        ctx.alpha = node.alpha;
        ctx.sortingOrder = node.sortingOrder;
        ctx.clip = node.clip;
        ctx.source = source_;
        g->populate(ctx);
    });
}

}  // namespace douse
