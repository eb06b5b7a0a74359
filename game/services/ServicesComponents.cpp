/*
 * Ties component type names to their C++ classes and, for three of them, to a callback that copies
 * named fields into the component through a FieldReader. NetManager has no callback because it has
 * no such fields and is created in code on first use.
 */
#include "game/services/ServicesComponents.h"

#include "engine/render/VideoPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/AdsControl.h"
#include "game/services/AppRating.h"
#include "game/services/NetManager.h"
#include "game/services/VideoAd.h"

namespace douse {

void registerServicesComponents() {
    ComponentRegistry::add<NetManager>("NetManager");
    // The ids of both platforms are filled in here; no choice between them is made at this point.
    ComponentRegistry::add<AdsControl>("AdsControl", [](AdsControl& c, FieldReader& f) {
        f.read("InterstitialID_Android", c.InterstitialID_Android);
        f.read("InterstitialID_IOS", c.InterstitialID_IOS);
        f.read("BannerID_Android", c.BannerID_Android);
        f.read("BannerID_IOS", c.BannerID_IOS);
        f.read("RewardvideoID_Android", c.RewardvideoID_Android);
        f.read("RewardvideoID_IOS", c.RewardvideoID_IOS);
        f.read("isDeBug", c.isDeBug);
        f.read("isShowButton", c.isShowButton);
        f.read("rateUrl", c.rateUrl);
        f.read("fbUrl", c.fbUrl);
    });
    ComponentRegistry::add<VideoAd>("VideoAd", [](VideoAd& v, FieldReader& f) {
        f.read("panel", v.panel);
        f.read("player", v.player);
        f.read("labelAppName", v.labelAppName);
        f.read("adTag", v.adTag);
    });
    // url is not read here, since AppRating::start computes it from the app identifier.
    ComponentRegistry::add<AppRating>("AppRating", [](AppRating& r, FieldReader& f) {
        f.read("buttonGo", r.buttonGo);
        f.read("buttonClose", r.buttonClose);
        f.read("iOSAppID", r.iOSAppID);
    });
}

}  // namespace douse
