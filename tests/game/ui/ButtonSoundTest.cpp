/*
 * Makes sure that buttons click, in two ways. One test taps the pause button in a running level
 * and reads from the sound cache whether the click was loaded. The other starts no level: it walks
 * the JSON of the built scenes and templates and reports buttons that have neither a sound
 * component nor a place among the exceptions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/EventSystem.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "tests/game/play/PlayTestSupport.h"
#include "tests/support/UiTap.h"

namespace douse::test {
namespace {

class ButtonSoundTest : public PlayTest {};

TEST_F(ButtonSoundTest, AButtonClicksWhileEffectsAreOnAndStaysSilentWhileTheyAreOff) {
    for (bool effects : {true, false}) {
        PrefManager::setSoundEnable(effects);
        loadLevel(0);
        frames(2);
        // Emptied right before the tap, so that a click cached earlier, such as in the pass with
        // effects on, is not taken for this one.
        SoundManager::Instance()->soundCache.clear();
        tapScreen(*engine, EventSystem::screenCenterOf(*find("GameController/hud/pause")), kFrame);
        EXPECT_EQ(SoundManager::Instance()->soundCache.contains(Sound::button), effects) << "effects " << effects;
    }
}

// Buttons whose own component plays the click, and only when the tap does something (a locked
// gallery tile of a skin won elsewhere stays silent).
bool clicksByItself(const std::string& type) { return type.rfind("CharactorItem", 0) == 0; }

// The settings' hidden test area: a click would give it away.
bool meantToBeSilent(const std::string& where) { return where == "Templates/Dialogs/setting.json: version"; }

// Every UI button of every scene and template, as "file: object".
std::vector<std::string> silentButtons() {
    namespace fs = std::filesystem;
    std::vector<std::string> silent;
    const fs::path root(DOUSE_BUILT_CONTENT);
    for (const char* folder : {"Scenes", "Templates"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            // With exceptions off, a file that does not parse becomes a discarded value, neither
            // array nor object, and adds no buttons.
            auto file = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
            // A stack of nodes still to visit instead of recursion. The pointers stay valid
            // because the parsed file is not changed during the walk.
            std::vector<const nlohmann::json*> todo{&file};
            while (!todo.empty()) {
                const nlohmann::json& node = *todo.back();
                todo.pop_back();
                if (node.is_array())
                    for (const auto& item : node) todo.push_back(&item);
                if (!node.is_object()) continue;
                bool button = false, sounds = false;
                if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
                    for (const auto& c : *comps) {
                        // Both flags are gathered over the whole list before judging, since the
                        // sound may stand before or after the Button.
                        button = button || c.value("type", "") == "Button";
                        sounds = sounds || c.value("type", "") == "ButtonSound" || clicksByItself(c.value("type", ""));
                    }
                // This exact form, with the path relative to the content root, is what
                // meantToBeSilent compares with.
                const std::string where = fs::relative(entry.path(), root).string() + ": " + node.value("name", "?");
                if (button && !sounds && !meantToBeSilent(where)) silent.push_back(where);
                // Follows every nested array or object whatever its key, so children are found at
                // any depth.
                for (const auto& [key, value] : node.items())
                    if (value.is_structured()) todo.push_back(&value);
            }
        }
    return silent;
}

TEST(ButtonSoundContentTest, EveryButtonOfTheGameClicks) {
    // ADD_FAILURE does not end the test, so one run names all silent buttons; an empty list
    // passes.
    for (const std::string& button : silentButtons()) ADD_FAILURE() << button << " has no ButtonSound";
}

}  // namespace
}  // namespace douse::test
