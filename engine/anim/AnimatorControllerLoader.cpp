/*
 * Turns JSON text into a shared, read-only AnimatorController and keeps the result per path.
 * load() resolves the path, reads the file and hands the text to parse(), which lets
 * parseDocument() work down through clips, layers, states and transitions. Bad input makes a
 * helper throw and parse() catches it, so a controller comes out complete or as null. Named clips
 * are parsed before layers, and a layer's states before its transitions, because the later step
 * looks up names from the earlier one.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace douse {
namespace {

using nlohmann::json;

// Derives from std::runtime_error so that the one handler in parse() takes it together with
// nlohmann's own exceptions, such as the one at() throws for a missing key.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The engine's resource root; kept as a string for the path joins below.
const std::string& rootPath() {
    // Refreshed on every call, so a changed root is seen at the next join; text behind an earlier
    // returned reference changes with it.
    static std::string root;
    root = Resources::root().string();
    return root;
}

std::map<std::string, AnimatorControllerPtr>& cache() {
    static std::map<std::string, AnimatorControllerPtr> c;
    return c;
}

// Every number of an animation file is finite and sensible, or the file is refused.
constexpr double kMaxSeconds = 86400;    // a day: no clip or key comes later
constexpr double kMaxValue = 1e6;        // positions, scales, angles, alphas
constexpr double kMaxFactor = 1000;      // speeds and normalized times

float number(const json& v, double min, double max, const char* what) {
    auto n = JsonText::numberIn(v, min, max);
    if (!n) throw LoadError(std::string(what) + " must be a number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<float>(*n);
}

// The fallback is for an absent key only and is not range-checked. A key that is present must pass
// number(), and its name appears in the error.
float optionalNumber(const json& j, const char* key, float fallback, double min, double max) {
    return j.contains(key) ? number(j.at(key), min, max, key) : fallback;
}

AnimatedProperty parseProperty(const std::string& name) {
    if (name == "position") return AnimatedProperty::Position;
    if (name == "scale") return AnimatedProperty::Scale;
    if (name == "rotation") return AnimatedProperty::Rotation;
    if (name == "alpha") return AnimatedProperty::Alpha;
    if (name == "active") return AnimatedProperty::Active;
    throw LoadError("unknown property \"" + name + "\"");
}

// Every property is stored as a Vec2: single numbers sit in x with y at 0, and active becomes
// exactly 1 or 0, so true, 1 and 0.3 all store 1.
Vec2 parseValue(const json& v, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            if (!v.is_array() || v.size() != 2) throw LoadError("a position or scale key needs [x, y]");
            return {number(v[0], -kMaxValue, kMaxValue, "a key's value"), number(v[1], -kMaxValue, kMaxValue, "a key's value")};
        case AnimatedProperty::Active:
            if (v.is_boolean()) return {v.get<bool>() ? 1.0f : 0.0f, 0.0f};
            return {number(v, -kMaxValue, kMaxValue, "a key's value") != 0.0f ? 1.0f : 0.0f, 0.0f};
        default:
            return {number(v, -kMaxValue, kMaxValue, "a key's value"), 0.0f};
    }
}

AnimationTrack parseTrack(const json& j) {
    AnimationTrack track;
    track.path = j.value("path", std::string{});
    track.property = parseProperty(j.at("property").get<std::string>());
    for (const json& k : j.at("keys"))
        track.keys.push_back({number(k.at("time"), 0, kMaxSeconds, "a key's time"), parseValue(k.at("value"), track.property)});
    if (track.keys.empty()) throw LoadError("track \"" + track.path + "\" has no keys");
    // The file may list keys in any order. The stable sort keeps keys with equal times in their
    // written order, so times 0.5, 0, 0.5 become 0 followed by the two 0.5 keys as listed.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return track;
}

std::shared_ptr<AnimationClip> parseClip(const json& j, const std::string& name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = optionalNumber(j, "length", 0.0f, 0, kMaxSeconds);
    clip->loop = j.value("loop", false);
    if (clip->length < 0.0f) throw LoadError("clip \"" + name + "\" has a negative length");
    if (j.contains("tracks"))
        for (const json& t : j.at("tracks")) clip->tracks.push_back(parseTrack(t));
    if (j.contains("events"))
        for (const json& e : j.at("events")) {
            AnimationEvent event{number(e.at("time"), 0, kMaxSeconds, "an event's time"), e.at("function").get<std::string>(),
                                 e.value("argument", std::string{})};
            // Both values were narrowed to float by number(), so an event written at the clip's
            // exact length compares equal and is accepted: with length 0.5, 0.5 passes and 0.6 is
            // refused. Without a length only events at 0 fit.
            if (event.time < 0.0f || event.time > clip->length)
                throw LoadError("event \"" + event.functionName + "\" of clip \"" + name +
                                "\" lies outside the clip");
            clip->events.push_back(std::move(event));
        }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

// Throws where findState() gives -1, so an index it returns can be used on layer.states directly.
int stateIndex(const AnimatorLayer& layer, const std::string& name) {
    int index = layer.findState(name);
    if (index < 0) throw LoadError("layer \"" + layer.name + "\" has no state \"" + name + "\"");
    return index;
}

AnimatorTransition parseTransition(const json& j, const AnimatorLayer& layer) {
    AnimatorTransition t;
    t.to = stateIndex(layer, j.at("to").get<std::string>());
    t.hasExitTime = j.value("hasExitTime", false);
    t.exitTime = optionalNumber(j, "exitTime", 1.0f, 0, kMaxFactor);
    t.duration = optionalNumber(j, "duration", 0.0f, 0, kMaxSeconds);
    t.offset = optionalNumber(j, "offset", 0.0f, 0, kMaxFactor);
    t.canTransitionToSelf = j.value("canTransitionToSelf", false);
    if (j.contains("conditions"))
        for (const json& c : j.at("conditions")) {
            TransitionCondition condition;
            // The trigger key is looked for first, so a condition with both keys is read as a
            // trigger and its bool and value are ignored.
            if (c.contains("trigger")) {
                condition.kind = TransitionCondition::Kind::Trigger;
                condition.parameter = c.at("trigger").get<std::string>();
            } else if (c.contains("bool")) {
                condition.kind = TransitionCondition::Kind::Bool;
                condition.parameter = c.at("bool").get<std::string>();
                condition.value = c.value("value", true);
            } else {
                throw LoadError("a condition needs \"trigger\" or \"bool\"");
            }
            t.conditions.push_back(std::move(condition));
        }
    // Without conditions or exit time it would fire every frame.
    if (t.conditions.empty() && !t.hasExitTime)
        throw LoadError("a transition to \"" + layer.states[t.to].name +
                        "\" has neither conditions nor an exit time");
    return t;
}

// A missing or null clip gives an empty state. A clip object written in place belongs to this
// state alone and takes the state's name; a string gives the shared entry, so states naming the
// same clip point at one object.
std::shared_ptr<const AnimationClip> stateClip(const json& state, const std::string& stateName,
                                               const std::map<std::string, std::shared_ptr<AnimationClip>>& clips) {
    if (!state.contains("clip") || state.at("clip").is_null()) return nullptr;
    const json& c = state.at("clip");
    if (c.is_object()) return parseClip(c, stateName);
    std::string name = c.get<std::string>();
    auto it = clips.find(name);
    if (it == clips.end()) throw LoadError("state \"" + stateName + "\" names unknown clip \"" + name + "\"");
    return it->second;
}

AnimatorLayer parseLayer(const json& j, int index,
                         const std::map<std::string, std::shared_ptr<AnimationClip>>& clips) {
    AnimatorLayer layer;
    layer.name = j.value("name", "Layer " + std::to_string(index));
    const json& states = j.at("states");
    if (states.empty()) throw LoadError("layer \"" + layer.name + "\" has no states");
    // Names first, so transitions may point at states further down.
    for (const json& s : states) {
        AnimatorState state;
        state.name = s.at("name").get<std::string>();
        // findState() returns the first match, so a second state of the same name could never be
        // reached by name.
        if (layer.findState(state.name) >= 0)
            throw LoadError("layer \"" + layer.name + "\" has two states named \"" + state.name + "\"");
        state.clip = stateClip(s, state.name, clips);
        // The negative lower bound lets a speed such as -2 through to the next check, whose
        // message names the state; -2000 already fails here.
        state.speed = optionalNumber(s, "speed", 1.0f, -kMaxFactor, kMaxFactor);
        if (state.speed < 0.0f) throw LoadError("state \"" + state.name + "\" has a negative speed");
        layer.states.push_back(std::move(state));
    }
    // The first pass added one state per entry in order, so index i means the same state in the
    // JSON and in layer.states.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].contains("transitions"))
            for (const json& t : states[i].at("transitions"))
                layer.states[i].transitions.push_back(parseTransition(t, layer));
    if (j.contains("anyState"))
        for (const json& t : j.at("anyState")) layer.anyState.push_back(parseTransition(t, layer));
    // Without this key the default stays 0, the first state listed.
    if (j.contains("defaultState")) layer.defaultState = stateIndex(layer, j.at("defaultState").get<std::string>());
    return layer;
}

AnimatorControllerPtr parseDocument(const json& doc, const std::string& name) {
    auto controller = std::make_shared<AnimatorController>();
    controller->path = name;
    if (doc.contains("bools"))
        for (auto& [key, value] : doc.at("bools").items()) controller->boolDefaults[key] = value.get<bool>();
    // Lives only for this call. States keep the clips they use through shared pointers, and a
    // named clip that no state uses is freed on return.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    if (doc.contains("clips"))
        for (auto& [key, value] : doc.at("clips").items()) clips[key] = parseClip(value, key);
    const json& layers = doc.at("layers");
    if (!layers.is_array() || layers.empty()) throw LoadError("\"layers\" must be a non-empty list");
    for (size_t i = 0; i < layers.size(); ++i)
        controller->layers.push_back(parseLayer(layers[i], static_cast<int>(i), clips));
    return controller;
}

}  // namespace

int AnimatorLayer::findState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorControllerPtr AnimatorControllerLoader::parse(std::string_view jsonText, const std::string& name) {
    try {
        std::string problem;
        std::optional<json> doc = JsonText::parse(jsonText, &problem);
        if (!doc) throw LoadError(problem);
        return parseDocument(*doc, name);
    } catch (const std::exception& e) {
        Log::error("Animator controller " + name + ": " + e.what());
        return nullptr;
    }
}

AnimatorControllerPtr AnimatorControllerLoader::load(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    std::string file = filePath(path);
    std::ifstream in;
    if (Resources::isSafePath(path)) in.open(file, std::ios::binary);
    AnimatorControllerPtr controller;
    // Tested before the stream, because a stream that was never opened is not in a failed state:
    // !in would be false for a refused path and the code would go on to parse empty text.
    if (!Resources::isSafePath(path)) {
        Log::error("Animator controller \"" + path + "\" refused: the path must stay inside the resources folder");
    } else if (!in) {
        Log::error("Animator controller " + file + ": cannot open the file");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        // The resolved file name is passed on, so the controller's path and the error lines show
        // e.g. content/Anims/Cover.json and not the path the caller gave.
        controller = parse(text.str(), file);
    }
    c[path] = controller;  // failures too: report a bad file once
    return controller;
}

// Entries from the old root, nulls included, would otherwise go on answering for the same paths.
void AnimatorControllerLoader::setResourceRoot(std::string root) {
    Resources::setRoot(root);
    clearCache();
}

const std::string& AnimatorControllerLoader::resourceRoot() { return rootPath(); }

// With root "content", both "Anims/Cover" and "Anims/Cover.json" give content/Anims/Cover.json,
// though load() caches them as separate entries. An empty root adds no slash, which would make the
// path absolute.
std::string AnimatorControllerLoader::filePath(const std::string& path) {
    std::string file = rootPath().empty() ? path : rootPath() + "/" + path;
    if (!file.ends_with(".json")) file += ".json";
    return file;
}

// Drops only the cache's references: an animator holding a controller keeps it, and the next
// load() reads the file again.
void AnimatorControllerLoader::clearCache() { cache().clear(); }

}  // namespace douse
