/*
 * Ties the component names used in scene data to their C++ types and lists which fields the data
 * may fill in. Each registration pairs a name with a reader that copies named values into a
 * component's public fields. State that a component works out while running is not read here. A
 * new scene field therefore needs a line in its component's reader as well as a member in the
 * class.
 */
#include "game/play/mechanisms/MechanismComponents.h"

#include "engine/physics/Rigidbody2D.h"  // SetDynamic.rb is read as a component reference
#include "engine/render/SpriteRenderer.h"  // so is CountdownMark.bar
#include "engine/scene/ComponentRegistry.h"
#include "game/play/mechanisms/AppearOnTime.h"
#include "game/play/mechanisms/CRotate.h"
#include "game/play/mechanisms/CountdownMark.h"
#include "game/play/mechanisms/DestroyOnTime.h"
#include "game/play/mechanisms/Follow.h"
#include "game/play/mechanisms/Move.h"
#include "game/play/mechanisms/MoverSwitch.h"
#include "game/play/mechanisms/Rocking.h"
#include "game/play/mechanisms/RotateSegment.h"
#include "game/play/mechanisms/RotateTrigger.h"
#include "game/play/mechanisms/SetDynamic.h"
#include "game/play/mechanisms/Switch.h"
#include "game/play/mechanisms/SwitchBlock.h"
#include "game/play/mechanisms/TileContent.h"

// MoveTrail and TimeDismissAppear are registered with the rest of level play, beside their
// readers ClickAndMove and ClickDismiss.

namespace douse {

void registerMechanismComponents() {
    // Only the settings are read; the body reference and the working route are built in
    // Move::start(). With isCircle unset, waypoints A, B, C become the route A, B, C, B, while a
    // circular route goes from C straight back to A. Fewer than two usable waypoints leave the
    // object at rest.
    ComponentRegistry::add<Move>("Move", [](Move& m, FieldReader& f) {
        f.read("pos", m.pos);
        f.read("speed", m.speed);
        f.read("isCircle", m.isCircle);
    });
    ComponentRegistry::add<RotateSegment>("RotateSegment", [](RotateSegment& r, FieldReader& f) {
        f.read("angles", r.angles);
        f.read("times", r.times);
        f.read("beginTime", r.beginTime);
        f.read("isCircle", r.isCircle);
        f.read("lastCircleTime", r.lastCircleTime);
    });
    // A negative speed turns clockwise; CRotate wraps the resulting angle back into [0, 360), so
    // -30 is stored as 330.
    ComponentRegistry::add<CRotate>("CRotate", [](CRotate& c, FieldReader& f) {
        f.read("speed", c.speed);
        f.read("useUnscaledTime", c.useUnscaledTime);
    });
    ComponentRegistry::add<RotateTrigger>("RotateTrigger", [](RotateTrigger& t, FieldReader& f) {
        f.read("trigger", t.trigger);
        f.read("rotate", t.rotate);
    });
    ComponentRegistry::add<Rocking>("Rocking", [](Rocking& r, FieldReader& f) {
        f.read("rock", r.rock);
        f.read("waveCount", r.waveCount);
        f.read("interval", r.interval);
    });
    ComponentRegistry::add<Switch>("Switch", [](Switch& s, FieldReader& f) {
        f.read("particles", s.particles);
        f.read("switchObjs", s.switchObjs);
    });
    // Registered without a reader, so it takes no fields from scene data.
    ComponentRegistry::add<SwitchBlock>("SwitchBlock");
    ComponentRegistry::add<MoverSwitch>("MoverSwitch", [](MoverSwitch& m, FieldReader& f) {
        f.read("switchObj", m.switchObj);
        f.read("trigger", m.trigger);
        // The strings are the spellings scene data uses, so renaming one here means changing the
        // data too.
        f.readEnum("action", m.action,
                   {{"Start", MoverAction::Start}, {"Stop", MoverAction::Stop}, {"Reverse", MoverAction::Reverse}});
        f.read("movers", m.movers);
    });
    // CountdownMark reads this same time to learn how long the piece has left, though it counts in
    // scaled time whatever inDependenceTimeScale says.
    ComponentRegistry::add<DestroyOnTime>("DestroyOnTime", [](DestroyOnTime& d, FieldReader& f) {
        f.read("time", d.time);
        f.read("inDependenceTimeScale", d.inDependenceTimeScale);
    });
    // The order of targets matters to the outline: a CountdownMark on the same object copies the
    // place and sprite of the first entry only, while all entries are activated together.
    ComponentRegistry::add<AppearOnTime>("AppearOnTime", [](AppearOnTime& a, FieldReader& f) {
        f.read("time", a.time);
        f.read("targets", a.targets);
    });
    // A time of 0 makes the mark look for a timer on its object or a parent, and an empty flash
    // list is filled with one default piece in start(). The measured bar width, hand angle and
    // elapsed time stay private to the component.
    ComponentRegistry::add<CountdownMark>("CountdownMark", [](CountdownMark& c, FieldReader& f) {
        f.read("time", c.time);
        f.read("flashFor", c.flashFor);
        f.read("bar", c.bar);
        f.read("hand", c.hand);
        f.read("flash", c.flash);
        f.read("removeAtEnd", c.removeAtEnd);
    });
    ComponentRegistry::add<SetDynamic>("SetDynamic", [](SetDynamic& s, FieldReader& f) {
        f.read("trigger", s.trigger);
        f.read("rb", s.rb);
    });
    ComponentRegistry::add<TileContent>("TileContent", [](TileContent& t, FieldReader& f) { f.read("offset", t.offset); });
    // The offset is added in world axes, so it doesn't depend on the target's rotation or scale.
    ComponentRegistry::add<Follow>("Follow", [](Follow& t, FieldReader& f) {
        f.read("target", t.target);
        f.read("offset", t.offset);
    });
}

}  // namespace douse
