#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace douse {

// Shows the current language's picture "Localization/Image/<language>/<key>" on the UI Image
// of its object (as its override sprite, at the picture's own size), and again whenever the
// language changes. A language without that picture shows the Image's own sprite.
class LocalizationImage : public Component {
public:
    std::string key;

    void awake() override;
    void onDestroy() override;
    void refresh();
};

}  // namespace douse
