/*
 * Turns the running game into indented JSON text: the object trees of the active and persistent
 * scenes, stored preferences, hint button, rewards and ads. dumpState puts the parts together,
 * with the trees built by recursion and the rest by one helper or block per key. "hintButton" and
 * "ads" appear only when their object exists, so readers must allow for their absence. Keys keep
 * the order they are added in.
 */
#include "game/app/StateDump.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/RewardsDump.h"
#include "game/hints/Hint.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/HintUI.h"

namespace douse {
namespace {

using json = nlohmann::ordered_json;

// Describes an object and, through itself, everything below it. Objects being destroyed are left
// out by whoever holds the list, dumpScene for roots and this loop for children, so a new caller
// must filter too.
json dumpObject(GameObject& go) {
    json o;
    o["name"] = go.name();
    o["tag"] = go.tag();
    o["active"] = go.activeSelf();
    o["activeInHierarchy"] = go.activeInHierarchy();
    Vec2 p = go.transform().position();
    o["position"] = {p.x, p.y};
    o["rotation"] = go.transform().rotation();
    json components = json::array();
    for (auto& c : go.components())
        if (!c->isDestroying()) components.push_back(c->typeName());
    o["components"] = std::move(components);
    if (auto* text = go.getComponent<Text>()) o["text"] = text->text;  // what a player reads there
    json children = json::array();
    for (auto& child : go.transform().children())
        if (!child->isDestroying()) children.push_back(dumpObject(*child));
    o["children"] = std::move(children);
    return o;
}

json dumpScene(Scene& scene) {
    json roots = json::array();
    for (auto& root : scene.roots())
        if (!root->isDestroying()) roots.push_back(dumpObject(*root));
    return roots;
}

// Entries hold their values as text beside a kind; this gives numbers back as JSON numbers, so an
// "int" of "42" becomes 42. Kinds other than int and float stay text.
json dumpPreference(const PreferenceEntry& e) {
    json value;
    // stoll throws on text that does not start with a number, so an "int" entry must hold one.
    if (e.kind == "int") value = std::stoll(e.value);
    else if (e.kind == "float") value = std::strtod(e.value.c_str(), nullptr);  // shortest text of the float
    else value = e.value;
    // JSON has no NaN or infinity and the library would print null, so the original text is kept.
    if (value.is_number_float() && !std::isfinite(value.get<double>())) value = e.value;  // "nan", "inf"
    return {{"type", e.kind}, {"value", std::move(value)}};
}

// Looks at the element's own switch only, so a badge can be true while the whole button is hidden;
// "shown" in the hint button's object tells about the button.
bool shown(const Ref<GameObject>& element) { return element && element->activeSelf(); }

// What the level's hint button offers and shows, and how the hint's playback stands.
json dumpHintButton(HintUI& ui) {
    json o;
    o["shown"] = ui.gameObject()->activeInHierarchy();
    o["status"] = hintStatusName(ui.status);
    o["label"] = ui.hintTxt ? ui.hintTxt->text : "";
    Image* img = ui.hintImg.get();
    // Prefers the name of the sprite in place, falls back to the image's path without one, and is
    // empty with no image.
    o["picture"] = !img ? "" : img->sprite ? img->sprite->name : img->spritePath;
    o["badges"] = {{"free", shown(ui.hintFree)}, {"video", shown(ui.hintVideo)}, {"count", shown(ui.hintNum)}};
    Hint* counter = ui.hintNum ? ui.hintNum->getComponentInChildren<Hint>(true) : nullptr;
    // null means no number is on display, which keeps it apart from a visible count of 0.
    o["count"] = counter && shown(ui.hintNum) ? json(counter->hintCount) : json(nullptr);  // the number on the badge
    o["hintUsed"] = HintUI::hintUsed;
    o["attention"] = hintAttentionName(ui.attention());
    if (HintHelpter* helper = GameObject::findObjectOfType<HintHelpter>())
        o["playback"] = {{"running", helper->isInHint}, {"step", helper->hintIndex}, {"steps", helper->hintObj.size()}};
    return o;
}

}  // namespace

std::string dumpState() {
    auto& scenes = Runtime::current().scenes();
    json d;
    d["scene"] = scenes.activeSceneName();
    d["timeScale"] = Time::timeScale();
    d["frame"] = Time::frameCount();
    d["objects"] = dumpScene(scenes.activeScene());
    d["kept"] = dumpScene(scenes.persistentScene());
    json prefs = json::object();
    // Checked first so that the dump asks for the store only when there is one; otherwise "prefs"
    // is an empty object.
    if (PreferenceStore::exists()) {
        for (const auto& e : PreferenceStore::instance().entries()) prefs[e.key] = dumpPreference(e);
    }
    d["prefs"] = std::move(prefs);
    if (HintUI* hint = GameObject::findObjectOfType<HintUI>(true)) d["hintButton"] = dumpHintButton(*hint);
    d["rewards"] = dumpRewards();
    if (AdNetwork* ads = AdNetwork::instance()) {
        const auto up = ads->fullScreenShowing();
        // kind stays a null pointer when no full-screen ad is up. It must not be passed to json as
        // text, so the next line writes a JSON null for it.
        const char* kind = !up ? nullptr : *up == AdKind::Interstitial ? "interstitial" : "rewarded";
        d["ads"] = {{"fullScreen", kind ? json(kind) : json(nullptr)}, {"banner", ads->bannerVisible()}};
    }
    return d.dump(2) + "\n";
}

}  // namespace douse
