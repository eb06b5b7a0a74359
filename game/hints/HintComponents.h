#pragma once

namespace douse {

// The hint stock's counter, the level's hint button and the hint offer dialog.
void registerHintComponents();

}  // namespace douse
