/*
 * Wires two buttons to a pop-up and builds the store link that one of them opens. awake attaches
 * the listeners, and start fills url once from the running app's identifier. An identifier that
 * fails the check leaves url empty, and a click then only logs a warning before hiding the pop-up.
 */
#include "game/services/AppRating.h"

#include <algorithm>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace douse {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool AppRating::isPackageName(std::string_view id) {
    int segments = 0;
    size_t start = 0;
    // Using <= gives a trailing dot one more, empty segment: "a." leaves start at 2, equal to the
    // size, and is refused. Empty input fails the same way.
    while (start <= id.size()) {
        const size_t end = std::min(id.find('.', start), id.size());
        const std::string_view segment = id.substr(start, end - start);
        if (segment.empty() || !isAsciiLetter(segment.front())) return false;
        for (char c : segment)
            if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_') return false;
        ++segments;
        start = end + 1;
    }
    return segments >= 2;
}

std::string AppRating::ratingUrlFor(std::string_view appId) {
    if (!isPackageName(appId)) {
        Log::error("AppRating: app id \"" + Log::printable(appId) + "\" is not a package name; no store link");
        return {};
    }
    std::string link = AndroidRatingURI;
    const std::string placeholder = "{0}";
    // The search resumes after the inserted id, so replaced text is not scanned again.
    for (size_t at = link.find(placeholder); at != std::string::npos; at = link.find(placeholder, at + appId.size()))
        link.replace(at, placeholder.size(), appId);
    return link;
}

void AppRating::awake() {
    if (buttonGo)
        buttonGo->onClick.addListener([self = refAs<AppRating>()] {
            // The listener holds a Ref rather than this, tested on each click in case the
            // component has gone.
            if (self) self->OnClick();
        });
    if (buttonClose)
        buttonClose->onClick.addListener([self = refAs<AppRating>()] {
            if (self) self->gameObject()->setActive(false);
        });
}

void AppRating::start() { url = ratingUrlFor(AppInfo::identifier()); }

void AppRating::OnClick() {
    if (url.empty()) Log::warning("Unable to open URL, invalid OS");
    else AppInfo::openURL(url);
    gameObject()->setActive(false);
}

}  // namespace douse
