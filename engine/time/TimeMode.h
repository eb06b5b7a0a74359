#pragma once

namespace douse {

// Which clock a wait, delayed call or tween runs on. Scaled time follows Time::timeScale and
// stands still at scale 0 (a paused game); real time always runs (pause menus, UI effects).
enum class TimeMode { Scaled, Real };

}  // namespace douse
