#include "game/play/mechanisms/RotateSegment.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Tween.h"

namespace douse {
namespace {

float angle0To360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

void RotateSegment::start() {
    if (angles.empty() || times.empty() || angles.size() != times.size()) {
        Log::warning("RotateSegment on \"" + gameObject()->path() + "\": angles and times must be non-empty lists of the same length; it stays still");
        return;
    }
    angles.insert(angles.begin(), angle0To360(transform().rotation()));
    if (isCircle) {
        times.push_back(lastCircleTime);
    } else if (angles.size() > 2) {
        // The way back: from the second-to-last angle down to the first configured one, with
        // the step times mirrored.
        for (size_t i = angles.size() - 2; i >= 1; --i) angles.push_back(angles[i]);
        std::vector<float> back(times.rbegin(), times.rend());
        times.insert(times.end(), back.begin(), back.end());
    }
    Routines::start(this, beginAfterDelay());
}

Routine RotateSegment::beginAfterDelay() {
    co_await seconds(beginTime);
    realRotate();
}

void RotateSegment::onDestroy() { step_.kill(); }

void RotateSegment::realRotate() {
    // One configured angle without circling has no time for the way back: it stays there.
    if (index < 0 || static_cast<size_t>(index) >= times.size()) return;
    size_t next = static_cast<size_t>(index) + 1;
    if (next >= angles.size()) next = 0;
    step_ = Tweens::rotate(transform(), angles[next], times[static_cast<size_t>(index)]).onComplete([this] {
        ++index;
        if (static_cast<size_t>(index) == angles.size()) index = 0;
        realRotate();
    });
}

}  // namespace douse
