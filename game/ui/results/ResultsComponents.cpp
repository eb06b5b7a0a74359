/*
 * Teaches the component registry to build the result dialogs and two button behaviours from scene
 * files. Each registration pairs a component name with a reader that copies named fields into the
 * new object. The dialogs rely on these references later, in start, and treat most missing ones as
 * absent elements. Field names are part of the file format, so renaming one here also means
 * changing the scene files.
 */
#include "game/ui/results/ResultsComponents.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/ButtonOpenDialog.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/DialogComponents.h"
#include "game/ui/results/DialogCollectStar.h"
#include "game/ui/results/DialogFail.h"
#include "game/ui/results/DialogPause.h"
#include "game/ui/results/DialogStarUnlockTip.h"
#include "game/ui/results/DialogWin.h"

namespace douse {
namespace {

// The path goes into the dialog's own string and stays there, so the dialog can hand it to an
// image together with the sprite.
void readSprite(FieldReader& f, std::string_view field, SpritePtr& out, std::string& path) {
    if (f.read(field, path)) out = Image::resolveSprite(path);
}

// Has three outcomes: no field leaves out as it was, a known name sets it, and an unknown name
// also leaves it but reports the field.
void readDialogType(FieldReader& f, std::string_view field, DialogType& out) {
    std::string name;
    if (!f.read(field, name)) return;
    if (auto type = dialogTypeFromName(name)) out = *type;
    else f.fail(field, "unknown dialog type \"" + name + "\"");
}

void registerDialogs() {
    ComponentRegistry::add<DialogWin>("DialogWin", [](DialogWin& d, FieldReader& f) {
        // The fields shared by all dialogs are read by one helper; each dialog's reader calls it
        // before its own.
        readDialogFields(d, f);
        f.read("title", d.title);
        f.read("starCountTxt", d.starCountTxt);
        // The order in the file matters: stars light up from the first entry on.
        f.read("stars", d.stars);
        // videoBtn is the object that is shown, scaled and clicked, while btnVideo is the
        // behaviour switched on when a spin needs a video.
        f.read("videoBtn", d.videoBtn);
        f.read("btnVideo", d.btnVideo);
        f.read("adIcon", d.adIcon);
        f.read("hand", d.hand);
        f.read("timeGold", d.timeGold);
        f.read("manBtn", d.manBtn);
        f.read("promoteBtn", d.promoteBtn);
        f.read("retryBtn", d.retryBtn);
        f.read("nextBtn", d.nextBtn);
        f.read("levelBtn", d.levelBtn);
        f.read("homeBtn", d.homeBtn);
        // The last entry must be the promoted skin's decoration, because showOneEffect leaves that
        // one out while the skin is locked.
        f.read("manEffects", d.manEffects);
    });
    ComponentRegistry::add<DialogFail>("DialogFail", [](DialogFail& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("title", d.title);
        f.read("starCountTxt", d.starCountTxt);
        f.read("adIcon", d.adIcon);
        f.read("btnVideo", d.btnVideo);
        f.read("hand", d.hand);
        f.read("videoBtn", d.videoBtn);
        f.read("replayBtn", d.replayBtn);
        f.read("levelBtn", d.levelBtn);
        f.read("homeBtn", d.homeBtn);
    });
    ComponentRegistry::add<DialogPause>("DialogPause", [](DialogPause& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("title", d.title);
        f.read("sound", d.sound);
        f.read("music", d.music);
        // Each switch has two sprites, and each sprite has its own path to fill.
        readSprite(f, "soundOn", d.soundOn, d.soundOnPath);
        readSprite(f, "soundOff", d.soundOff, d.soundOffPath);
        readSprite(f, "musicOn", d.musicOn, d.musicOnPath);
        readSprite(f, "musicOff", d.musicOff, d.musicOffPath);
        f.read("resumeBtn", d.resumeBtn);
        f.read("levelBtn", d.levelBtn);
        f.read("homeBtn", d.homeBtn);
    });
    ComponentRegistry::add<DialogCollectStar>("DialogCollectStar", [](DialogCollectStar& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("stars", d.stars);
        f.read("skipBtn", d.skipBtn);
    });
    ComponentRegistry::add<DialogStarUnlockTip>("DialogStarUnlockTip", [](DialogStarUnlockTip& d, FieldReader& f) {
        readDialogFields(d, f);
        // sectionIndex is not read from the file; it stays at -1 unless the opener sets it.
        f.read("unlockStar", d.unlockStar);
    });
}

}  // namespace

// Must run before a scene or template that names these components is read.
void registerResultsComponents() {
    registerDialogs();
    // Button behaviours of the result templates. A later registration of the same name wins,
    // so the buttons' own subsystem may register them again.
    ComponentRegistry::add<ButtonVideo>("ButtonVideo", [](ButtonVideo& b, FieldReader& f) { f.read("VideoFrom", b.VideoFrom); });
    // A field that is absent from the file leaves the behaviour's own default in place.
    ComponentRegistry::add<ButtonOpenDialog>("ButtonOpenDialog", [](ButtonOpenDialog& b, FieldReader& f) {
        readDialogType(f, "dialog", b.type);  // "type" names the component in files
        f.readEnum("showType", b.showType,
                   {{"DONT_SHOW_IF_OTHERS_SHOWING", DialogShow::DONT_SHOW_IF_OTHERS_SHOWING},
                    {"REPLACE_CURRENT", DialogShow::REPLACE_CURRENT},
                    {"STACK", DialogShow::STACK},
                    {"SHOW_PREVIOUS", DialogShow::SHOW_PREVIOUS},
                    {"OVER_CURRENT", DialogShow::OVER_CURRENT}});
        f.read("from", b.from);
    });
}

}  // namespace douse
