#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class Button;

// The rating pop-up: its go button opens this game's page in the app store, and either button
// hides the pop-up. Shown where a scene places it.
class AppRating : public Component {
public:
    // Store page templates; "{0}" stands for the app id (the package name on Android).
    static constexpr const char* AndroidRatingURI = "https://douse.example.com/store/apps/details?id={0}";
    static constexpr const char* iOSRatingURI = "https://douse.example.com/store/app/id{0}";  // not used
    std::string iOSAppID;  // not used

    Ref<Button> buttonGo;
    Ref<Button> buttonClose;
    std::string url;  // what the go button opens

    void awake() override;
    void start() override;
    void OnClick();

    // The Android store page of appId: every "{0}" of the template replaced by it. Empty, with an
    // error line, when appId is not a package name.
    static std::string ratingUrlFor(std::string_view appId);
    // Dot-separated segments of letters, digits and '_', each starting with a letter; two or more.
    static bool isPackageName(std::string_view id);
};

}  // namespace douse
