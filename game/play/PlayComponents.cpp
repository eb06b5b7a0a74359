/*
 * Registers the play components under their scene names, each with a function that reads its
 * fields from the scene data. Plain components go straight to ComponentRegistry, while the fail
 * detectors go through addDetector, which reads their common fields first and then those of the
 * particular class. The names and field keys are the contract with the scene files, so renaming
 * one here means changing the scenes too. Values that components find for themselves at run time
 * are not read here.
 */
#include "game/play/PlayComponents.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hints/HintHelpter.h"
#include "game/play/ClickAndMove.h"
#include "game/play/ClickDismiss.h"
#include "game/play/EffectFade.h"
#include "game/play/FailDetector.h"
#include "game/play/DragGuide.h"
#include "game/play/FailDetectorNeeds.h"
#include "game/play/FailDetectorSwitch.h"
#include "game/play/FailDetector_catapult_3.h"
#include "game/play/FailDetector_catapult_5.h"
#include "game/play/FailDetector_fall_10.h"
#include "game/play/FailDetector_fall_3.h"
#include "game/play/FailDetector_fall_4.h"
#include "game/play/FailDetector_fall_6.h"
#include "game/play/FailDetector_fan_7.h"
#include "game/play/FailDetector_seesaw_7.h"
#include "game/play/FailDetector_seesaw_9.h"
#include "game/play/FailDetector_shower_2.h"
#include "game/play/FailDetector_sliderA8.h"
#include "game/play/FailToTry.h"
#include "game/play/FirstUserGuideHand.h"
#include "game/play/FuseRope.h"
#include "game/play/GameController.h"
#include "game/play/LevelButton.h"
#include "game/play/LevelNameText.h"
#include "game/play/Man.h"
#include "game/play/ManBodyItem.h"
#include "game/play/ManHead.h"
#include "game/play/ManMood.h"
#include "game/play/MoveTrail.h"
#include "game/play/TimeDismissAppear.h"
#include "game/play/TimeLimit.h"
#include "game/play/UselessClickHint.h"
#include "game/play/Water.h"
#include "game/play/WorldAnchor.h"
#include "engine/ui/RectTransform.h"

namespace douse {
namespace {

// Common to all detectors registered below, so a field added here becomes readable for each of
// them.
void readDetector(FailDetector& d, FieldReader& f) {
    f.read("rigid", d.rigid);
    f.readInRange("clickableCount", d.clickableCount, 0, 1e6);  // counted down once per tap
    f.read("checkManInScreen", d.checkManInScreen);
    f.read("settleSeconds", d.settleSeconds);
}

// Registers a detector class with the common fields plus an optional reader for its own. An empty
// extra means that the class adds no fields of its own.
template <class T>
void addDetector(const char* name, std::function<void(T&, FieldReader&)> extra = {}) {
    // extra is captured by value because the registry keeps this reader after addDetector has
    // returned; a reference would dangle.
    ComponentRegistry::add<T>(name, [extra](T& d, FieldReader& f) {
        readDetector(d, f);
        if (extra) extra(d, f);
    });
}

}  // namespace

// Has to run before a scene that uses these names is loaded, since the registry is what ties a
// name to its class.
void registerPlayComponents() {
    // The controller, the head's body and the lead's original position are missing here because
    // Man fills them in itself, in start or at the first tap.
    ComponentRegistry::add<Man>("Man", [](Man& m, FieldReader& f) {
        f.read("head", m.head);
        f.read("link", m.link);
        f.read("lead", m.lead);
        f.read("leadEnd", m.leadEnd);
        // May be left unset: explodeBody then pushes the parts away from the root's own position.
        f.read("explodeAnchor", m.explodeAnchor);
        // Both effects are template paths, and an empty path means that no effect is spawned.
        f.read("boomParticlePrefab", m.boomParticlePrefab);
        f.read("smokeWaterParticle", m.smokeWaterParticle);
    });
    ComponentRegistry::add<ManBodyItem>("ManBodyItem",
                                        [](ManBodyItem& b, FieldReader& f) { f.read("hingeConnectToMe", b.hingeConnectToMe); });
    // ManHead inherits hingeConnectToMe, but a registration covers just its own class, so the
    // field is read again here.
    ComponentRegistry::add<ManHead>("ManHead",
                                    [](ManHead& h, FieldReader& f) { f.read("hingeConnectToMe", h.hingeConnectToMe); });
    ComponentRegistry::add<Water>("Water", [](Water& w, FieldReader& f) { f.read("particlePrefab", w.particlePrefab); });
    // The lengths of the three star phases, used by GameController for stars and meter and by
    // ManMood for the worried face. Changing one shifts the star limits and the low-fuse moment
    // together.
    ComponentRegistry::add<TimeLimit>("TimeLimit", [](TimeLimit& t, FieldReader& f) {
        f.read("Time1", t.Time1);
        f.read("Time2", t.Time2);
        f.read("Time3", t.Time3);
    });
    ComponentRegistry::add<GameController>("GameController", [](GameController& g, FieldReader& f) {
        // This field and enableSound are not declared in GameController itself but come from its
        // base class.
        f.read("DontDestroy", g.DontDestroy);
        f.read("enableSound", g.enableSound);
        f.read("timeLeft", g.timeLeft);
        f.read("progress", g.progress);
        // The order in the scene matters, because setTimeUsed lights the stars from the first
        // entry on.
        f.read("stars", g.stars);
        // The spark's placement in the scene is also its full-fuse position, which the controller
        // records at start.
        f.read("spark", g.spark);
        f.read("sparkEnd", g.sparkEnd);
        // The object that onFailDetected activates and that win, fail and skip switch off again.
        f.read("failTry", g.failTry);
    });
    ComponentRegistry::add<HintHelpter>("HintHelpter", [](HintHelpter& h, FieldReader& f) {
        f.read("hintHand", h.hintHand);
        f.read("hintMask", h.hintMask);
    });
    ComponentRegistry::add<ClickDismiss>("ClickDismiss", [](ClickDismiss& c, FieldReader& f) {
        f.read("uselessClickHint", c.uselessClickHint);
        f.read("particles", c.particles);
    });
    ComponentRegistry::add<ClickAndMove>("ClickAndMove", [](ClickAndMove& c, FieldReader& f) { f.read("particles", c.particles); });
    // Pure data: the component has no behaviour of its own and just holds the two markers for
    // other code to read.
    ComponentRegistry::add<MoveTrail>("MoveTrail", [](MoveTrail& t, FieldReader& f) {
        f.read("start", t.start);
        f.read("end", t.end);
    });
    ComponentRegistry::add<TimeDismissAppear>("TimeDismissAppear", [](TimeDismissAppear& t, FieldReader& f) {
        f.read("disAppearTime", t.disAppearTime);
        f.read("mark", t.mark);
    });
    // Covers effects placed in scenes or templates; spawnPiecePop creates its EffectFade in code
    // and sets the fields there.
    ComponentRegistry::add<EffectFade>("EffectFade", [](EffectFade& e, FieldReader& f) {
        f.read("lifetime", e.lifetime);
        f.read("startScale", e.startScale);
        f.read("endScale", e.endScale);
        f.read("rise", e.rise);
    });
    ComponentRegistry::add<LevelButton>("LevelButton", [](LevelButton& b, FieldReader& f) {
        using A = LevelButton::Action;
        // The scene file writes the action as a word. A new Action value needs an entry here as
        // well as a case in LevelButton::press.
        f.readEnum("action", b.action, {{"menu", A::menu}, {"reset", A::reset}});
    });
    // Registered without a reader, as are a few others below: such a component takes no fields
    // from the scene. FirstUserGuideHand, for example, finds its ClickDismiss by itself in start.
    ComponentRegistry::add<UselessClickHint>("UselessClickHint");
    ComponentRegistry::add<FirstUserGuideHand>("FirstUserGuideHand");
    ComponentRegistry::add<WorldAnchor>("WorldAnchor", [](WorldAnchor& a, FieldReader& f) {
        f.read("target", a.target);
        f.read("offset", a.offset);
    });
    ComponentRegistry::add<DragGuide>("DragGuide", [](DragGuide& g, FieldReader& f) {
        f.read("piece", g.piece);
        f.read("to", g.to);
        f.read("hand", g.hand);
        f.read("next", g.next);
        f.read("cycle", g.cycle);
    });
    ComponentRegistry::add<FailToTry>("FailToTry", [](FailToTry& t, FieldReader& f) { f.read("txt", t.txt); });
    // The same key as in GameController but another type: there it refers to a GameObject, here to
    // the RectTransform whose centre the cord follows.
    ComponentRegistry::add<FuseRope>("FuseRope", [](FuseRope& r, FieldReader& f) { f.read("spark", r.spark); });
    // Needs no fields, since it writes to the Text on its own object.
    ComponentRegistry::add<LevelNameText>("LevelNameText");
    // Takes no fields either; it expects a Man and an Animator on its own object and does nothing
    // without them.
    ComponentRegistry::add<ManMood>("ManMood");
    ComponentRegistry::add<FailDetectorSwitch>("FailDetectorSwitch",
                                               [](FailDetectorSwitch& s, FieldReader& f) { f.read("detector", s.detector); });

    // The base detector can be used directly and needs just the common fields.
    addDetector<FailDetector>("FailDetector");
    // The generic lambda receives the concrete detector type named in the template argument, so
    // the class's own members are reachable without a cast.
    addDetector<FailDetectorNeeds>("FailDetectorNeeds", [](auto& d, FieldReader& f) { f.read("needs", d.needs); });
    addDetector<FailDetector_catapult_3>("FailDetector_catapult_3", [](auto& d, FieldReader& f) {
        f.read("center1", d.center1);
        f.read("center2", d.center2);
        f.read("radio1", d.radio1);
        f.read("radio2", d.radio2);
        f.read("minY", d.minY);
    });
    addDetector<FailDetector_catapult_5>("FailDetector_catapult_5", [](auto& d, FieldReader& f) {
        f.read("trigger", d.trigger);
        f.read("balloon", d.balloon);
        f.read("minY", d.minY);
    });
    // These four add no scene fields; they are registered separately so that the name in the scene
    // selects the class.
    addDetector<FailDetector_fall_3>("FailDetector_fall_3");
    addDetector<FailDetector_fall_4>("FailDetector_fall_4");
    addDetector<FailDetector_fall_6>("FailDetector_fall_6");
    addDetector<FailDetector_fall_10>("FailDetector_fall_10");
    // As with the other detectors, the common fields are read before these, so a reader here may
    // rely on them being filled in.
    addDetector<FailDetector_fan_7>("FailDetector_fan_7", [](auto& d, FieldReader& f) {
        f.read("minY", d.minY);
        f.read("rightTop", d.rightTop);
    });
    addDetector<FailDetector_seesaw_7>("FailDetector_seesaw_7");
    addDetector<FailDetector_seesaw_9>("FailDetector_seesaw_9", [](auto& d, FieldReader& f) {
        f.read("center", d.center);
        f.read("radio", d.radio);
    });
    addDetector<FailDetector_shower_2>("FailDetector_shower_2", [](auto& d, FieldReader& f) {
        f.read("trigger", d.trigger);
        f.read("box1", d.box1);
        f.read("box2", d.box2);
    });
    addDetector<FailDetector_sliderA8>("FailDetector_sliderA8", [](auto& d, FieldReader& f) { f.read("ball", d.ball); });
}

}  // namespace douse
