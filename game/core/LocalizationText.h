#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace douse {

// Puts the localised text of `key` on the UI Text of its object, and again whenever the
// language changes, for as long as it exists.
class LocalizationText : public Component {
public:
    std::string key;

    void awake() override;
    void onDestroy() override;
    // Sets the Text's text to the current language's text of key (nothing without a Text).
    void refresh();
};

}  // namespace douse
