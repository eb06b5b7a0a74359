#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace douse {

// The remotely tunable numbers of ads, hints and offers, with their compiled-in defaults. The
// field names are also the member names of the cached file "remote.data" (a JSON object);
// when that file exists at the first read of Instance(), its members replace the defaults for
// the whole run.
class RemoteConfig {
public:
    float interstitial_pause_interval = 60;  // seconds in the background before a return may show one
    int32_t interstitial_level_interval = 3;  // accepted, unused
    int32_t interstitial_level_show = 10;
    int32_t banner_level_show = 5;
    float interstitial_time_interval = 0;  // accepted, unused
    int32_t hint_free_level = 5;
    int32_t hint_hand_level_max = 15;
    std::string promote_man_id = "18";
    std::vector<int32_t> promote_man_level = {12, 25, 45};
    int32_t fiveStarRateLevel = 6;  // accepted, unused
    int32_t collectStarShowCount = 5;
    int32_t freePrize_status = 1;
    int32_t timeGold_total = 24000;
    int32_t timeGold_count = 12;
    std::vector<int32_t> interstitial_level_interval_new = {2, 1};

    static constexpr const char* kUseIndexKey = "InterstitialLevelInterval_useIndex";
    static constexpr const char* kDayKey = "InterstitialLevelInterval_day";

    // The single instance; the first call builds it from "remote.data" or the defaults.
    static RemoteConfig& Instance();

    // Advances the day-of-play counter; once per start of the game.
    void onUserEnter();
    // Result dialogs required between interstitials today. Logs its choice at error level.
    int getInterstitialLevelInterval();
    int getInterstitialLevelIntervalDay() const;

    // A config from the text of a remote.data file: defaults, with every readable member of
    // the object applied. Anything unreadable is logged (naming source) and keeps its default.
    static RemoteConfig fromJson(std::string_view text, const std::string& source);

    // Drops the instance so the next read builds it again (tests).
    static void resetInstance();

private:
    static void init();
    int getInterstitialLevelIntervalUseIndex() const;
    void setInterstitialLevelIntervalUseIndex(int index);
    void setInterstitialLevelIntervalDay();

    static std::unique_ptr<RemoteConfig> instance_;
};

}  // namespace douse
