/*
 * Tells the component registry how to build the dialog classes and their buttons from named fields
 * in data. Each registration pairs a type name with a reader that copies fields into a new
 * component, and the small readers at the top are shared between registrations. Values read here
 * are only raw settings: hide clips and stored sound switches are resolved later, in the
 * components' own awake and start.
 */
#include "game/ui/DialogComponents.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/ButtonToggleBgMusic.h"
#include "game/ui/ButtonToggleSound.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogCloseButton.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogDemoButton.h"
#include "game/ui/DialogNoInternet.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/DialogVideoLoading.h"
#include "game/ui/UIAdapter.h"

namespace douse {
namespace {

// Leaves out at the component's default when no name is read or the name is unknown; only the
// unknown name is reported as a failure.
void readDialogType(FieldReader& f, std::string_view field, DialogType& out) {
    std::string name;
    if (!f.read(field, name)) return;
    if (auto type = dialogTypeFromName(name)) out = *type;
    else f.fail(field, "unknown dialog type \"" + name + "\"");
}

// The strings are the spelling used in data, so renaming one here breaks the files that use it,
// while the enumerators can change freely.
void readDialogShow(FieldReader& f, std::string_view field, DialogShow& out) {
    f.readEnum(field, out,
               {{"DONT_SHOW_IF_OTHERS_SHOWING", DialogShow::DONT_SHOW_IF_OTHERS_SHOWING},
                {"REPLACE_CURRENT", DialogShow::REPLACE_CURRENT},
                {"STACK", DialogShow::STACK},
                {"SHOW_PREVIOUS", DialogShow::SHOW_PREVIOUS},
                {"OVER_CURRENT", DialogShow::OVER_CURRENT}});
}

// Shared by the plain toggle and both sound switches. For those two, the isOn read here is
// replaced by the stored preference when they start.
template <class T>
void readToggleFields(T& b, FieldReader& f) {
    readSpriteField(f, "on", b.on);
    readSpriteField(f, "off", b.off);
    f.read("isOn", b.isOn);
}

}  // namespace

void readDialogFields(Dialog& d, FieldReader& f) {
    f.read("anim", d.anim);
    // Only the name is kept; Dialog::awake searches the animator for the clip, so the fields have
    // to be in place before awake runs.
    f.read("hidingAnimation", d.hidingAnimationName);  // a clip name of the dialog's animator
    f.read("closeOnBack", d.closeOnBack);
}

void registerDialogComponents() {
    ComponentRegistry::add<Dialog>("Dialog", readDialogFields);
    ComponentRegistry::add<DialogController>("DialogController", [](DialogController& c, FieldReader& f) {
        // GetDialog uses the enum value as the index, so entry 0 serves the type with value 0;
        // inserting a path in the middle shifts all later types.
        f.read("baseDialogs", c.baseDialogs);  // template paths in DialogType order
    });
    ComponentRegistry::add<DialogVideoLoading>("DialogVideoLoading", readDialogFields);
    ComponentRegistry::add<DialogNoInternet>("DialogNoInternet", readDialogFields);
    ComponentRegistry::add<DialogCloseButton>("DialogCloseButton");
    ComponentRegistry::add<UIAdapter>("UIAdapter");
    ComponentRegistry::add<ButtonSound>("ButtonSound");
    ComponentRegistry::add<ButtonVideo>("ButtonVideo", [](ButtonVideo& b, FieldReader& f) { f.read("VideoFrom", b.VideoFrom); });
    ComponentRegistry::add<ButtonToggle>("ButtonToggle", readToggleFields<ButtonToggle>);
    ComponentRegistry::add<ButtonToggleSound>("ButtonToggleSound", readToggleFields<ButtonToggleSound>);
    ComponentRegistry::add<ButtonToggleBgMusic>("ButtonToggleBgMusic", readToggleFields<ButtonToggleBgMusic>);
    ComponentRegistry::add<ButtonShake>("ButtonShake", [](ButtonShake& b, FieldReader& f) { f.read("delay", b.delay); });
    ComponentRegistry::add<DialogSetting>("DialogSetting", [](DialogSetting& d, FieldReader& f) {
        // The base fields are not read automatically for a subclass; without this call the dialog
        // would have no hide clip name and closeOnBack would stay true.
        readDialogFields(d, f);
        f.read("sound", d.sound);
        f.read("music", d.music);
        readSpriteField(f, "soundOn", d.soundOn);
        readSpriteField(f, "soundOff", d.soundOff);
        readSpriteField(f, "musicOn", d.musicOn);
        readSpriteField(f, "musicOff", d.musicOff);
        f.read("language", d.language);
        f.read("languageBtn", d.languageBtn);
        f.read("testArea", d.testArea);
        f.read("version", d.version);
    });
    ComponentRegistry::add<DialogDemoButton>("DialogDemoButton", [](DialogDemoButton& b, FieldReader& f) {
        readDialogType(f, "dialog", b.type);  // "type" names the component in files
        readDialogShow(f, "showType", b.showType);
        f.read("from", b.from);
        f.read("closeAfter", b.closeAfter);
    });
}

}  // namespace douse
