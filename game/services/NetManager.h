#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/BackgroundJobs.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace douse {

// Text downloads. Lives on the persistent object "NetManager", made on first use and kept
// across scene loads; the downloads run as its routines.
class NetManager : public Component {
public:
    // The downloaded text, or nullopt when the download failed.
    using Finish = std::function<void(std::optional<std::string> text)>;

    static NetManager* Instance();

    // Downloads url (http:// or https://) on a worker thread and calls finish on the main
    // thread, in a later frame, with the text or nullopt (an error line says why). No retry.
    // A null finish is refused.
    static void loadUrl(const std::string& url, Finish finish);

    void awake() override;
    void onDestroy() override;

    static constexpr const char* kObjectName = "NetManager";

private:
    Routine download(std::string url, Finish finish);

    static NetManager* instance_;
    // The download threads; cancelled and joined when the manager goes, so none outlives it.
    BackgroundJobs downloads_;
};

}  // namespace douse
