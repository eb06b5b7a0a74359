#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace douse {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
    int64_t time = 0;  // local epoch seconds (EpochClock), whole
};

// Our analytics client: one JSON line per event appended to <data dir>/analytics.jsonl,
//   {"name": "level_0_0", "params": {"status": "play"}, "time": 1700000000}
// keys in that order, parameters sorted by name, flushed before logEvent returns. The time is
// the epoch clock's, so a manual clock gives byte-identical files. Any failure (the file cannot
// be opened or written) goes to the error log; logEvent never throws. Safe from any thread.
class Analytics {
public:
    static void logEvent(const std::string& name, const std::map<std::string, std::string>& params = {});

    // The line logEvent writes for an event.
    static std::string formatLine(const AnalyticsEvent& event);
    static std::filesystem::path filePath();

    // The last kRecentLimit events, oldest first; kept even when writing failed (tests).
    static std::vector<AnalyticsEvent> recentEvents();
    static void clearRecent();
    static constexpr size_t kRecentLimit = 100;
    static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace douse
