#pragma once
#include "engine/scene/Component.h"

namespace douse {

// Keeps a world object as far from an edge of what the main camera shows as it is from that
// edge of the game rectangle: something parked just above the reference screen's top (a
// banner waiting to slide in) stays out of sight on a tall phone, whose camera shows more above.
// The object moves once when it starts and again when the view changes size.
class ViewEdgeAnchor : public Component {
public:
    enum class Edge { Top, Bottom, Left, Right };
    Edge edge = Edge::Top;

    void start() override;
    void lateUpdate() override;

private:
    void follow();
    float applied_ = 0;  // world units the object has been moved by so far
    int followedWidth_ = 0, followedHeight_ = 0;
};

}  // namespace douse
