#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace douse {

class GameObject;
class Text;
class VideoPlayer;

// The cross-promotion panel: plays another game's video and opens its store page when tapped.
// Everything it shows comes from the remote-configuration client (RemoteConfigKeys). The panel
// stays hidden until a fetch has been activated with the switch exactly "on", and until the
// video's first picture is ready; a video that cannot play keeps it hidden, with a log line.
// Its scene object carries the button whose clicks reach OnClick.
class VideoAd : public Component {
public:
    Ref<GameObject> panel;     // the video and the name; hidden until the switch says "on"
    Ref<VideoPlayer> player;   // plays the promotion video
    Ref<Text> labelAppName;    // the promoted game's name
    std::string adTag;         // name of the analytics parameter sent with a tap

    void awake() override;
    void start() override;

    // Asks the remote-configuration client for values: activates what was fetched, or else
    // starts a fetch (its failure is logged by the client).
    void init();
    // Opens the store link when it is an http:// or https:// link, after logging "ad_click".
    void OnClick();

    static constexpr const char* kClickEvent = "ad_click";

private:
    Routine showWhenActivated();
    void onVideoFailed(const std::string& why);
};

}  // namespace douse
