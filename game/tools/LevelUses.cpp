/*
 * Finds which mechanisms and props a scene text contains by walking its JSON tree. The root goes
 * to collect(), which checks an object's template, tag and components and then calls itself on the
 * nested objects. Two tables translate template paths and component types into names, and entries
 * they do not list are passed over. The names gather in one set, so something found in several
 * ways is reported once.
 */
#include "game/tools/LevelUses.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace douse {
namespace {

using nlohmann::json;

// Templates under Play/Mechanisms/ and Play/Props/, by the part of their path after that.
const std::map<std::string, std::string>& templateNames() {
    // Variants share a name on purpose of the result: Seesaw and SeesawLeftDown both give
    // "seesaw".
    static const std::map<std::string, std::string> names = {
        {"MovingPlatform", "moving platform"}, {"Rotor", "rotor"}, {"TriggeredRotor", "triggered rotor"},
        {"RotatingGate", "rotating gate"}, {"RockSpawner", "rock spawner"}, {"Rock", "rock"},
        {"Switch", "switch"}, {"SwitchBlock", "switch"}, {"VanishingBlock", "vanishing block"},
        {"FallingBlock", "falling block"}, {"Seesaw", "seesaw"}, {"SeesawLeftDown", "seesaw"},
        {"SeesawRightDown", "seesaw"}, {"Weight", "weight"}, {"Portal", "portal"}, {"PortalOrange", "portal"},
        {"Water", "water"}, {"Balloon", "balloon"}, {"GenBalloon", "balloon generator"}, {"Thorns", "thorns"},
        {"ThornBall", "thorns"}, {"Glass", "glass"}, {"HairDryer", "hair dryer"}, {"Glue", "glue"},
        {"GlueDrop", "glue"}, {"Spring", "spring"}, {"Catapult", "catapult"}, {"String", "string"},
        {"Rope", "rope"}, {"RopeSegment", "rope"}, {"RopeSegmentDark", "rope"},
    };
    return names;
}

// Components a scene sets on its own objects.
const std::map<std::string, std::string>& componentNames() {
    // Where a component and a template stand for the same thing, both tables must spell the name
    // alike, or it would be listed twice: CRotate here and Rotor above both give "rotor".
    static const std::map<std::string, std::string> names = {
        {"Move", "moving platform"}, {"RotateSegment", "rotating gate"}, {"CRotate", "rotor"},
        {"RotateTrigger", "triggered rotor"}, {"Rocking", "rock spawner"}, {"Switch", "switch"},
        {"TimeDismissAppear", "vanishing block"}, {"SetDynamic", "falling block"}, {"MoveTrail", "drag track"},
        {"Portal", "portal"}, {"Water", "water"}, {"Balloon", "balloon"}, {"GenBalloon", "balloon generator"},
        {"Glass", "glass"}, {"HairDryer", "hair dryer"}, {"Adhesive", "glue"}, {"SpringJoint2D", "spring"},
        {"CatapultSound", "catapult"}, {"Rope", "rope"}, {"MoverSwitch", "mover switch"},
    };
    return names;
}

void collect(const json& object, std::set<std::string>& uses) {
    // Text that fails to parse also ends here, since a discarded value is not an object.
    if (!object.is_object()) return;
    if (auto t = object.find("template"); t != object.end() && t->is_string()) {
        std::string path = *t;
        for (const char* folder : {"Play/Mechanisms/", "Play/Props/"})
            if (path.rfind(folder, 0) == 0)
                if (auto n = templateNames().find(path.substr(std::char_traits<char>::length(folder)));
                    n != templateNames().end())
                    uses.insert(n->second);
    }
    std::string tag = object.value("tag", "");
    if (tag == "thorn") uses.insert("thorns");
    if (tag == "clickable_movable") uses.insert("drag track");
    if (auto c = object.find("components"); c != object.end() && c->is_array())
        for (const json& component : *c) {
            if (!component.is_object()) continue;
            std::string type = component.value("type", "");
            if (auto n = componentNames().find(type); n != componentNames().end()) uses.insert(n->second);
            // A particle system counts only when its own object has the tag; a parent's tag is not
            // passed down.
            if (type == "ParticleSystem" && tag == "rain") uses.insert("rain");
        }
    // Trying both keys on each object lets one function handle the scene's root and the objects
    // nested in it.
    for (const char* list : {"children", "objects"})
        if (auto children = object.find(list); children != object.end() && children->is_array())
            for (const json& child : *children) collect(child, uses);
}

}  // namespace

std::vector<std::string> levelUses(const std::string& sceneText) {
    // The false turns exceptions off, so malformed text yields a discarded value and, in the end,
    // an empty list.
    json scene = json::parse(sceneText, nullptr, false);
    std::set<std::string> uses;
    collect(scene, uses);
    return {uses.begin(), uses.end()};
}

}  // namespace douse
