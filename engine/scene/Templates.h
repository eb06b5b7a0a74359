#pragma once
#include <string>

#include "engine/math/Vec2.h"

namespace douse {

class GameObject;
class SceneFile;
class Transform;

// Run-time instantiation of template files, for game code:
//   GameObject* drop = Templates::instantiate("Props/drop", spout->position(), 0);
// Uses the files installed with SceneFile::install (or Templates::use).
class Templates {
public:
    // A new instance at a world position and rotation (degrees), a root of the active scene or
    // the last child of parent; awake and onEnable have run once its fields were set. On any
    // failure: an error in the log and nullptr.
    static GameObject* instantiate(const std::string& path, Vec2 position, float rotation,
                                   Transform* parent = nullptr);

    static void use(const SceneFile& files);
    // Forgets the files (tests; instantiate then logs an error).
    static void clear();
};

}  // namespace douse
