#pragma once
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace douse {

// Reads animator controllers from JSON files under the resources root and keeps each one, so a
// file is parsed once however many animators use it. A path such as "Anims/Cover" names
// "<root>/Anims/Cover.json". A file that cannot be read or parsed is reported once as an error
// naming it; load then returns null and animators using it stay idle.
//
// File layout (times in seconds, angles in degrees):
//   { "bools":  { "open": false },                       initial bool values (optional)
//     "clips":  { "Show": { "length": 0.5, "loop": false,
//                   "tracks": [ { "path": "Panel", "property": "position",
//                                 "keys": [ { "time": 0, "value": [0, -3] },
//                                           { "time": 0.5, "value": [0, 0] } ] } ],
//                   "events": [ { "time": 0.5, "function": "onShown", "argument": "" } ] } },
//     "layers": [ { "name": "Base", "defaultState": "Hidden",
//                   "states": [ { "name": "Shown", "clip": "Show", "speed": 1,
//                                 "transitions": [ { "to": "Hidden",
//                                     "conditions": [ { "trigger": "hide" },
//                                                     { "bool": "open", "value": false } ],
//                                     "hasExitTime": false, "exitTime": 1, "duration": 0,
//                                     "offset": 0 } ] } ],
//                   "anyState": [ transitions, also with "canTransitionToSelf" ] } ] }
// A state's "clip" is the name of an entry of "clips" or a clip object written in place.
// Properties: position, scale (value [x, y]), rotation, alpha (number), active (bool).
class AnimatorControllerLoader {
public:
    static AnimatorControllerPtr load(const std::string& path);
    // Parses a controller from text (not cached); name is used in error lines.
    static AnimatorControllerPtr parse(std::string_view jsonText, const std::string& name);

    // Until the shared resources helper lands, the root is set here ("content" by default).
    static void setResourceRoot(std::string root);
    static const std::string& resourceRoot();
    static std::string filePath(const std::string& path);
    static void clearCache();
};

}  // namespace douse
