#pragma once
#include "game/flow/BaseController.h"

namespace douse {

// The loading scene ("Splash"): records the first launch, tells a new player from an update,
// migrates 1.0.0 saves, starts the remotely configured services and enters "Home", or, for a
// new player, the first level at once.
class LoadingController : public BaseController {
public:
    static constexpr const char* kVersionKey = "version";
    static constexpr const char* kTimeoutMessage = "云端数据更新超时";

    bool isNewUser = false;
    bool isTimeout = false;
    int eventFinishCount = 0;

    void awake() override;
    void start() override;

    void checkClientUpdate();
    void saveClientVersion();
    void onClientUpdate();
    void adpatV1_0_0();
    // Without ignoreCheck only the third call and later ones go on.
    void complete(bool ignoreCheck);
    void timeout();
    void onNewInstall();
};

}  // namespace douse
