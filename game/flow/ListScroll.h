#pragma once

namespace douse {

class ScrollRect;

// Scrolls a selection list so that one entry sits in the middle of the visible area where the
// content allows it. The content must hold only the entries, in order, laid out top down.
class ListScroll {
public:
    // The content's vertical anchored position for an entry whose anchored y is entryY (canvas
    // units, negative below the content's top), in a view of viewHeight and a content of
    // contentHeight: max(-viewHeight / 2 - entryY, 0), lowered to contentHeight - viewHeight.
    static float offsetFor(float entryY, float viewHeight, float contentHeight);
    // Applies offsetFor to the index-th child of the list's content (horizontal position 0).
    // False when the list has no content or no such child.
    static bool scrollTo(ScrollRect& list, int index);
};

}  // namespace douse
