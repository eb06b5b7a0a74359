/*
 * Formats an event as a line of JSON, remembers it in a bounded in-memory list and appends it to
 * the log file. The list and the file writes share one mutex, so concurrent events land in both in
 * the same order and their lines don't mix. Exceptions stop at logEvent, which turns them into log
 * messages.
 */
#include "engine/sdk/Analytics.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/platform/AppInfo.h"
#include "engine/platform/EpochClock.h"
#include "engine/platform/Log.h"

namespace douse {
namespace {

struct AnalyticsState {
    std::mutex mutex;
    std::deque<AnalyticsEvent> recent;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

// A JSON string literal; bytes that are not UTF-8 become U+FFFD rather than failing the line.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void append(const std::filesystem::path& path, const std::string& line) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        Log::error("analytics: cannot open " + path.string() + ": " + std::strerror(errno));
        return;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // The call stands before "&& ok" so that the flush still runs after a short write; the same
    // order below makes sure the file gets closed.
    ok = std::fflush(file) == 0 && ok;
    const int err = errno;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) Log::error("analytics: cannot write " + path.string() + ": " + std::strerror(err));
}

}  // namespace

std::string Analytics::formatLine(const AnalyticsEvent& event) {
    // Put together by hand to fix the key order and spacing; names and values still go through
    // quoted(), so quotes and line breaks inside them can't split the line.
    std::string line = "{\"name\": " + quoted(event.name) + ", \"params\": {";
    bool first = true;
    for (const auto& [key, value] : event.params) {
        if (!first) line += ", ";
        first = false;
        line += quoted(key) + ": " + quoted(value);
    }
    line += "}, \"time\": " + std::to_string(event.time) + "}\n";
    return line;
}

std::filesystem::path Analytics::filePath() { return AppInfo::dataDirectory() / kFileName; }

void Analytics::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    try {
        // The time is rounded down, so 1700000000.9 is logged as 1700000000.
        AnalyticsEvent event{name, params, static_cast<int64_t>(std::floor(EpochClock::nowSeconds()))};
        // Formatting comes before the lock and before the event is moved into the list, since it
        // needs the event's contents.
        const std::string line = formatLine(event);
        std::lock_guard lock(state().mutex);
        // The list is updated ahead of the file, so a failed write still leaves the event in
        // recentEvents(). With 100 events held, the 101st pushes out the oldest.
        state().recent.push_back(std::move(event));
        while (state().recent.size() > kRecentLimit) state().recent.pop_front();
        append(filePath(), line);
    } catch (const std::exception& e) {
        Log::error("analytics: event '" + name + "' not logged: " + e.what());
    } catch (...) {
        Log::error("analytics: event '" + name + "' not logged");
    }
}

std::vector<AnalyticsEvent> Analytics::recentEvents() {
    std::lock_guard lock(state().mutex);
    // Copied while the lock is held, so the caller can walk the result while other threads log.
    return {state().recent.begin(), state().recent.end()};
}

void Analytics::clearRecent() {
    std::lock_guard lock(state().mutex);
    state().recent.clear();
}

}  // namespace douse
