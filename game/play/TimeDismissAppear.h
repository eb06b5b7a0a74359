#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace douse {

// A tapped object that hides and comes back after disAppearTime seconds (scaled time). With a
// `mark` template, a mark stands in its place while it is away: the mark's own sprite takes
// the piece's picture (a ghost) and its CountdownMark counts down to the return.
class TimeDismissAppear : public Component {
public:
    float disAppearTime = 2.0f;
    std::string mark;  // template path, may be empty

    void onClick();

private:
    void leaveMark();
};

}  // namespace douse
