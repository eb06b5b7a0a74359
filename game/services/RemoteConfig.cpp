/*
 * Loads tunable numbers from a cached JSON file over compiled-in defaults, and picks the
 * interstitial interval by day of play. fromJson hands each member to MemberReader, which checks
 * type and range before touching the field, so one bad member does not spoil the others. The day
 * counter lives in the preference store, not in the config, so it does not depend on the instance.
 * onUserEnter moves it forward and getInterstitialLevelInterval uses it as an index into the
 * interval list.
 */
#include "game/services/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/CappedMath.h"
#include "game/core/PrefManager.h"
#include "game/core/Util.h"
#include "game/services/FileHelper.h"
#include "game/services/PathHelper.h"

namespace douse {
namespace {

using nlohmann::json;


std::optional<int32_t> asInt32(const json& value) {
    if (value.is_number_integer()) {
        // Large unsigned values need their own check: 18446744073709551615 read as int64_t would
        // turn into -1 and pass the range test.
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return static_cast<int32_t>(v);
        }
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    // 3.0 is still the integer 3; 3.5 is not an integer.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is tested before the cast, because converting a double outside int32_t is
        // undefined. Both limits are exact as doubles.
        if (std::trunc(d) != d || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

// Applies one member when it has the field's type; otherwise logs and leaves the default.
class MemberReader {
public:
    // Keeps references only, so the document and the source name must outlive the reader.
    MemberReader(const json& object, const std::string& source) : object_(object), source_(source) {}

    void read(const char* name, int32_t& field) {
        const json* v = find(name);
        if (!v) return;
        if (auto i = asInt32(*v))
            field = *i;
        else
            wrongType(name, "a 32-bit integer");
    }
    // Whole numbers are accepted too: 60 is read as 60.0.
    void read(const char* name, float& field) {
        const json* v = find(name);
        if (!v) return;
        // Beyond the float range the conversion is undefined: not a usable number.
        if (v->is_number() && std::fabs(v->get<double>()) <= std::numeric_limits<float>::max())
            field = static_cast<float>(v->get<double>());
        else
            wrongType(name, "a 32-bit float");
    }
    void read(const char* name, std::string& field) {
        const json* v = find(name);
        if (!v) return;
        if (v->is_string())
            field = v->get<std::string>();
        else
            wrongType(name, "a string");
    }
    void read(const char* name, std::vector<int32_t>& field) {
        const json* v = find(name);
        if (!v) return;
        if (!v->is_array()) return wrongType(name, "an array of 32-bit integers");
        // Values are gathered in a local vector so the field changes only if each item fits: [12,
        // 25, "x"] leaves the default list whole, not cut to two entries. An empty array is
        // accepted.
        std::vector<int32_t> values;
        for (const json& item : *v) {
            auto i = asInt32(item);
            if (!i) return wrongType(name, "an array of 32-bit integers");
            values.push_back(*i);
        }
        field = std::move(values);
    }

private:
    const json* find(const char* name) const {
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }
    void wrongType(const char* name, const char* expected) const {
        Log::error(source_ + ": member '" + name + "' is not " + expected + "; keeping the default");
    }

    const json& object_;
    const std::string& source_;
};

}  // namespace

std::unique_ptr<RemoteConfig> RemoteConfig::instance_;

RemoteConfig& RemoteConfig::Instance() {
    if (!instance_) init();
    return *instance_;
}

void RemoteConfig::resetInstance() { instance_.reset(); }

void RemoteConfig::init() {
    const std::string& path = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    if (auto text = FileHelper::readAllText(path))
        instance_ = std::make_unique<RemoteConfig>(fromJson(*text, path));
    else
        instance_ = std::make_unique<RemoteConfig>();
}

RemoteConfig RemoteConfig::fromJson(std::string_view text, const std::string& source) {
    RemoteConfig config;
    const std::optional<json> parsed = JsonText::parse(text);
    // A failed parse becomes a null value, so the object check below covers both broken text and
    // valid JSON of another kind, such as an array.
    const json doc = parsed ? *parsed : json();
    if (!doc.is_object()) {
        Log::error(source + ": not a JSON object; using the default remote configuration");
        return config;
    }
    MemberReader r(doc, source);
    // A new field needs its own line here; members of the file that are not named here are ignored
    // without a log line.
    r.read("interstitial_pause_interval", config.interstitial_pause_interval);
    r.read("interstitial_level_interval", config.interstitial_level_interval);
    r.read("interstitial_level_show", config.interstitial_level_show);
    r.read("banner_level_show", config.banner_level_show);
    r.read("interstitial_time_interval", config.interstitial_time_interval);
    r.read("hint_free_level", config.hint_free_level);
    r.read("hint_hand_level_max", config.hint_hand_level_max);
    r.read("promote_man_id", config.promote_man_id);
    r.read("promote_man_level", config.promote_man_level);
    r.read("fiveStarRateLevel", config.fiveStarRateLevel);
    r.read("collectStarShowCount", config.collectStarShowCount);
    r.read("freePrize_status", config.freePrize_status);
    r.read("timeGold_total", config.timeGold_total);
    r.read("timeGold_count", config.timeGold_count);
    r.read("interstitial_level_interval_new", config.interstitial_level_interval_new);
    return config;
}

// On a first run the index goes from -1 to 0. A second start on the same day finds the stored day
// equal to today and leaves the index alone; a start on a later day adds 1.
void RemoteConfig::onUserEnter() {
    // The index counts distinct days on which the game was started, not calendar days.
    if (getInterstitialLevelIntervalDay() < Util::GetCurrentTimeInDays())
        setInterstitialLevelIntervalUseIndex(addCapped(getInterstitialLevelIntervalUseIndex(), 1));
    // Stored even when the index did not move, so after the clock is set back, counting resumes
    // from the earlier day.
    setInterstitialLevelIntervalDay();
}

int RemoteConfig::getInterstitialLevelInterval() {
    // A remote file can supply an empty list; without this fallback count would be 0 and the read
    // below out of bounds.
    if (interstitial_level_interval_new.empty()) interstitial_level_interval_new = {2, 1};
    const int count = static_cast<int>(interstitial_level_interval_new.size());
    int i = getInterstitialLevelIntervalUseIndex();
    // Later days keep the last entry: with {2, 1}, index 0 gives 2, index 1 gives 1, and index 5
    // is cut to 1, giving 1 again.
    if (i >= count) i = count - 1;
    // Before the first onUserEnter the stored index is -1: read the first day's entry.
    if (i < 0) i = 0;
    const int value = interstitial_level_interval_new[static_cast<size_t>(i)];
    Log::error("interstitial_level_interval_new:" + std::to_string(i) + " value:" + std::to_string(value));
    return value;
}

int RemoteConfig::getInterstitialLevelIntervalUseIndex() const {
    return PrefManager::getIntInRange(kUseIndexKey, -1, -1, PrefManager::kMaxCount);
}

void RemoteConfig::setInterstitialLevelIntervalUseIndex(int index) {
    PreferenceStore::instance().setInt(kUseIndexKey, index);
}

int RemoteConfig::getInterstitialLevelIntervalDay() const {
    return PrefManager::getIntInRange(kDayKey, 0, 0, PrefManager::latestPlausibleDay());
}

void RemoteConfig::setInterstitialLevelIntervalDay() { PreferenceStore::instance().setInt(kDayKey, Util::GetCurrentTimeInDays()); }

}  // namespace douse
