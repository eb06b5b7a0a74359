#include "engine/ui/UiSystem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalk.h"

namespace douse {

void UiSystem::updateLayout() {
    walkUi([](const UiNode&) {});
}

void UiSystem::addDrawItems(DrawList& list, RenderBackend& backend) {
    texts_.beginFrame();
    walkUi([&](const UiNode& node) {
        if (!node.rect || node.alpha <= 0 || node.clip.isEmpty()) return;
        for (Graphic* g : node.object->getComponents<Graphic>()) {
            if (!g->enabled()) continue;
            UiDrawContext ctx;
            ctx.list = &list;
            ctx.backend = &backend;
            ctx.texts = &texts_;
            ctx.matrix = node.matrix;
            ctx.rect = node.localRect;
            ctx.scaleFactor = node.scaleFactor;
            ctx.alpha = node.alpha;
            ctx.sortingOrder = node.sortingOrder;
            ctx.clip = node.clip;
            ctx.source = node.object->path();
            g->populate(ctx);
        }
    });
    texts_.endFrame();
}

}  // namespace douse
