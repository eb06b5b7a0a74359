/*
 * Registers the hint components under the type names that scene data uses, each with a function
 * that copies named fields into the component. The strings are keys of that data, so changing one
 * here cuts off the data that still uses it.
 */
#include "game/hints/HintComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hints/DialogHintGuide.h"
#include "game/hints/Hint.h"
#include "game/hints/HintUI.h"
#include "game/play/GameController.h"
#include "game/ui/DialogComponents.h"

namespace douse {

void registerHintComponents() {
    ComponentRegistry::add<Hint>("Hint", [](Hint& h, FieldReader& f) {
        f.read("hintTxt", h.hintTxt);
        f.read("icon", h.icon);
        f.read("anchor", h.anchor);
        f.read("effect", h.effect);  // template path
    });
    ComponentRegistry::add<HintUI>("HintUI", [](HintUI& u, FieldReader& f) {
        f.read("controller", u.controller);
        f.read("hintVideo", u.hintVideo);
        f.read("hintNum", u.hintNum);
        f.read("hintFree", u.hintFree);
        f.read("hintImg", u.hintImg);
        f.read("hintTxt", u.hintTxt);
        // The path is kept beside the sprite, and the sprite is looked up only when read reports
        // success; otherwise skipSp keeps the value it had.
        if (f.read("skipSp", u.skipSpPath)) u.skipSp = Image::resolveSprite(u.skipSpPath);
        f.read("hintUseHand", u.hintUseHand);
        f.read("hintImgPartical", u.hintImgPartical);  // template path
    });
    ComponentRegistry::add<DialogHintGuide>("DialogHintGuide", [](DialogHintGuide& d, FieldReader& f) {
        // The part inherited from Dialog is filled by the shared reader, which leaves only the
        // button to read here.
        readDialogFields(d, f);
        f.read("hintBtn", d.hintBtn);
    });
}

}  // namespace douse
