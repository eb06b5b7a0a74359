/*
 * Works out how far to shift a list's content to centre an entry, and applies it.
 */
#include "game/flow/ListScroll.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace douse {

// For a view of 800 and content of 2000, an entry at -1000 gives 600. One at -1900 gives 1500,
// lowered to 1200 so the content's end stays at the view's edge.
float ListScroll::offsetFor(float entryY, float viewHeight, float contentHeight) {
    float d = std::max(-0.5f * viewHeight - entryY, 0.0f);
    if (d > contentHeight - viewHeight) d = contentHeight - viewHeight;
    return d;
}

bool ListScroll::scrollTo(ScrollRect& list, int index) {
    RectTransform* content = list.content.get();
    RectTransform* view = list.viewRect();
    if (!content || !view) return false;
    const auto& children = content->transform().children();
    if (index < 0 || index >= static_cast<int>(children.size())) return false;
    RectTransform* entry = children[index]->getComponent<RectTransform>();
    if (!entry) return false;
    float d = offsetFor(entry->anchoredPosition().y, view->rect().height, content->rect().height);
    // Stops leftover scrolling motion, which could otherwise carry the content off the new
    // position.
    list.stopMovement();
    content->setAnchoredPosition({0.0f, d});
    return true;
}

}  // namespace douse
