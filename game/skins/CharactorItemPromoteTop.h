#pragma once
#include <cstdint>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/skins/ManConfig.h"

namespace douse {

class Image;
class Text;

// The gallery's promotion banner: the promoted skin's thumbnail and price, and the time left of
// the promotion, counted down a real second at a time while the banner shows. When the time is
// up the banner goes, as the offer has ended.
class CharactorItemPromoteTop : public Component {
public:
    Ref<Image> shortCut;  // optional
    Ref<Text> price;      // optional
    Ref<Text> timeLeft;
    std::optional<ManConfig> man;  // the promoted skin's catalogue entry
    int32_t timeLeftValue = 0;     // seconds left

    void start() override;

private:
    Routine countDown();
};

}  // namespace douse
