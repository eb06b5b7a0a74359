#pragma once

namespace douse {

class GameObject;

// The last look of a piece a tap removes: a copy of its sprites, without its colliders or
// bodies, that swells a little and fades out over a few frames, so the piece pops instead of
// vanishing between two frames. The piece itself is gone from the physics at once, as before.
// Call it while the piece is still active; returns the copy (null when it draws nothing).
GameObject* spawnPiecePop(GameObject& piece);

}  // namespace douse
