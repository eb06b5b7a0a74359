/*
 * Connects three component types to the names and fields they have in stored data. Each
 * registration pairs a type name with a function that copies fields from a FieldReader into a
 * component, so the quoted strings must match the data.
 */
#include "engine/anim/AnimAudioComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/ComponentRegistry.h"

namespace douse {

void registerAnimAudioComponents() {
    ComponentRegistry::add<Animator>("Animator", [](Animator& a, FieldReader& f) {
        // Only the path is stored here; Animator loads the controller later, when it first needs
        // it.
        f.read("controller", a.controllerPath);
        f.readEnum("updateMode", a.updateMode,
                   {{"Normal", Animator::UpdateMode::Normal}, {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});
        f.read("speed", a.speed);
        f.read("keepStateOnDisable", a.keepStateOnDisable);
    });
    ComponentRegistry::add<AudioSource>("AudioSource", [](AudioSource& s, FieldReader& f) {
        f.read("clip", s.clipPath);
        f.read("volume", s.volume);
        f.read("loop", s.loop);
        f.read("mute", s.mute);
        f.read("playOnAwake", s.playOnAwake);
        f.read("music", s.music);
    });
    ComponentRegistry::add<VideoPlayer>("VideoPlayer", [](VideoPlayer& v, FieldReader& f) {
        f.read("url", v.url);
        f.read("image", v.imagePath);
        f.read("size", v.size);
        f.read("color", v.color);
        f.read("sortingOrder", v.sortingOrder);
        f.read("playOnAwake", v.playOnAwake);
        f.read("isLooping", v.isLooping);
        // The table maps the text in the data to the enum value.
        f.readEnum("renderMode", v.renderMode,
                   {{"World", VideoPlayer::RenderMode::World}, {"Texture", VideoPlayer::RenderMode::Texture}});
    });
}

}  // namespace douse
