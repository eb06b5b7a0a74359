#pragma once

namespace douse {

// The player's two sound switches, stored and obeyed at once. Effects read their switch every
// time they play; the music is started or stopped here.
void setSoundSwitch(bool on);
void setMusicSwitch(bool on);

}  // namespace douse
