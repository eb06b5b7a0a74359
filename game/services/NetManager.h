#pragma once
#include <functional>
#include <optional>
#include <string>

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

    // Downloads url over HTTP on a worker thread and calls finish on the main thread, in a
    // later frame, with the text or nullopt. Only http:// links: there is no TLS library, so an
    // https:// link fails (an error line, finish(nullopt)). No retry. A null finish is refused.
    static void loadUrl(const std::string& url, Finish finish);

    void awake() override;
    void onDestroy() override;

    static constexpr const char* kObjectName = "NetManager";

private:
    Routine download(std::string url, Finish finish);

    static NetManager* instance_;
};

}  // namespace douse
