#pragma once

namespace douse {

// Registers the hazards and props of level scenes (portals, balloons, glass, the hair dryer,
// glue, springs, catapults, lines and ropes) for scene files.
void registerPropComponents();

}  // namespace douse
