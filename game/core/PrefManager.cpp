/*
 * Gives typed access to the player's saved values over one key-value store, keeping nothing in
 * memory but the list of warnings already given. Integer setters that take a value store it as
 * given; the range is applied on the way out, where counts, stars, days and times pass through
 * getIntInRange, while switches and flags are read straight from the store. Keys built from
 * several parts come from the helpers at the top, so a getter and its setter cannot drift apart.
 * The timed-gold start is a number kept as text, written through formatTime and read back through
 * parseTime.
 */
#include "game/core/PrefManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/CappedMath.h"
#include "game/core/Util.h"

namespace douse {
namespace {

PreferenceStore& store() { return PreferenceStore::instance(); }

std::string starKey(int sectionIndex, int level) {
    return "levelStar_" + std::to_string(sectionIndex) + "_" + std::to_string(level);
}
std::string unlockKey(int sectionIndex) { return "unlockLevel_" + std::to_string(sectionIndex); }
// The day is part of the key, so the daily restart needs no reset step: after midnight the getter
// asks for a key that has not been written yet and gets the default 0.
std::string collectStarKey() { return "CollectStarShowCount_" + std::to_string(Util::GetCurrentTimeInDays()); }

constexpr int32_t kSecondsPerDay = 86400;

// Damaged values already reported this run: one warning per key and bad value, not one a frame.
bool firstWarningFor(std::string_view key, std::string_view value) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    // The value is part of the entry, so "coin=-5" is reported once, but a later "coin=-7" is a
    // new entry and is reported too. The insert result is true only for an entry not seen before.
    std::string entry = std::string(key) + "=" + std::string(value);
    std::lock_guard lock(mutex);
    return warned.insert(std::move(entry)).second;
}

int32_t getCount(std::string_view key, int32_t defaultValue = 0) {
    // The upper end is the largest int32_t, so only the lower end can change a value: a stored -5
    // reads as 0.
    return PrefManager::getIntInRange(key, defaultValue, 0, PrefManager::kMaxCount);
}

void setFlag(const char* key) { store().setInt(key, 1); }
bool isFlagSet(const char* key) { return store().getInt(key, 0) != 0; }

constexpr const char* kUnlockedMans = "unlockedMans";
constexpr const char* kTimeGoldBeginTime = "TimeGoldBeginTime";
constexpr const char* kManPromoteBeginTime = "ManPromoteBeginTime";

}  // namespace

int32_t PrefManager::getIntInRange(std::string_view key, int32_t defaultValue, int32_t low, int32_t high) {
    // std::clamp is undefined when the low end is above the high end. Callers pass a high end
    // taken from the clock, which can be negative before 1970; 0..-5 then becomes 0..0 and the
    // value reads as 0.
    high = std::max(low, high);
    const int32_t stored = store().getInt(key, defaultValue);
    // The default goes through the same clamp as a stored value, so a caller's default should lie
    // inside its own range.
    const int32_t value = std::clamp(stored, low, high);
    if (value != stored && firstWarningFor(key, std::to_string(stored)))
        Log::warning("PrefManager: stored \"" + std::string(key) + "\" = " + std::to_string(stored) + " is outside " +
                     std::to_string(low) + ".." + std::to_string(high) + "; read as " + std::to_string(value));
    return value;
}

int32_t PrefManager::latestPlausibleDay() { return addCapped(Util::GetCurrentTimeInDays(), 1); }
int32_t PrefManager::latestPlausibleTime() { return addCapped(Util::GetCurrentTime(), kSecondsPerDay); }

void PrefManager::setStar(int sectionIndex, int level, int star) { store().setInt(starKey(sectionIndex, level), star); }
int PrefManager::getStar(int sectionIndex, int level) { return getIntInRange(starKey(sectionIndex, level), 0, 0, 3); }

void PrefManager::setUnlockLevel(int sectionIndex, int level) { store().setInt(unlockKey(sectionIndex), level); }
int PrefManager::getUnlockLevel(int sectionIndex) { return getCount(unlockKey(sectionIndex)); }

void PrefManager::setLevelPassed(int passedLevels) { store().setInt("LevelPassed", passedLevels); }
int PrefManager::getLevelPassed() { return getCount("LevelPassed"); }

void PrefManager::setBgMusiceEnable(bool on) { store().setInt("BgMusiceEnable", on ? 1 : 0); }
bool PrefManager::isBgMusiceEnable() { return store().getInt("BgMusiceEnable", 1) == 1; }

void PrefManager::setSoundEnable(bool enable) { store().setInt("SoundEnable", enable ? 1 : 0); }
bool PrefManager::isSoundEnable() { return store().getInt("SoundEnable", 1) != 0; }

void PrefManager::setHintCount(int hintCount) { store().setInt("HintCount", hintCount); }
int PrefManager::getHintCount() { return getCount("HintCount", 3); }

void PrefManager::setCoin(int coin) { store().setInt("coin", coin); }
int PrefManager::getCoin() { return getCount("coin"); }

void PrefManager::setLastDailyRewardClaim(int days) { store().setInt("LastDailyRewardClaim", days); }
int PrefManager::getLastDailyRewardClaim() {
    return getIntInRange("LastDailyRewardClaim", 0, 0, latestPlausibleDay());
}

void PrefManager::setDailyRewardClaimCount(int count) { store().setInt("DailyRewardClaimCount", count); }
int PrefManager::getDailyRewardClaimCount() { return getCount("DailyRewardClaimCount"); }

void PrefManager::setManStyle(const std::string& id) { store().setString("manStyle", id); }
std::string PrefManager::getManStyle() { return store().getString("manStyle", "0"); }

void PrefManager::unlockMan(const std::string& id) {
    const std::vector<std::string> unlocked = getUnlockedMan();
    // An id already in the list is not appended again, so repeated unlocks do not make the stored
    // text grow.
    if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) return;
    // The default "0" is written together with the first new id: unlocking "3" on an empty save
    // stores "0.3". An id must not contain a dot itself, since getUnlockedMan would split it into
    // two.
    store().setString(kUnlockedMans, store().getString(kUnlockedMans, "0") + "." + id);
}

std::vector<std::string> PrefManager::getUnlockedMan() {
    const std::string joined = store().getString(kUnlockedMans, "0");
    std::vector<std::string> ids;
    size_t begin = 0;
    // Each pass cuts the piece between begin and the next dot. For "0.3.7" the loop yields "0" and
    // "3", and the push after it adds the tail "7". Text without a dot skips the loop and comes
    // back as one id, so the result has at least one element.
    for (size_t dot; (dot = joined.find('.', begin)) != std::string::npos; begin = dot + 1)
        ids.push_back(joined.substr(begin, dot - begin));
    ids.push_back(joined.substr(begin));
    return ids;
}

void PrefManager::setVideoWatchedCount(int count) { store().setInt("VideoWatchedCount", count); }
int PrefManager::getVideoWatchedCount() { return getCount("VideoWatchedCount"); }

void PrefManager::setHintUsed() { setFlag("HintUsed"); }
bool PrefManager::isHintUsed() { return isFlagSet("HintUsed"); }
void PrefManager::setHintDesShowed() { setFlag("HintDesShowed"); }
bool PrefManager::isHintDesShowed() { return isFlagSet("HintDesShowed"); }
void PrefManager::setLotteryUsed() { setFlag("LotteryUsed"); }
bool PrefManager::isLotteryUsed() { return isFlagSet("LotteryUsed"); }
void PrefManager::setWinHandShowed() { setFlag("WinHandShowed"); }
bool PrefManager::isWinHandShowed() { return isFlagSet("WinHandShowed"); }

void PrefManager::setLotteryCount(int count) { store().setInt("LotteryCount", count); }
int PrefManager::getLotteryCount() { return getCount("LotteryCount"); }

void PrefManager::setManPromoteBeginTime() {
    // This tests the raw stored value, not the clamped one from the getter, so a nonzero time that
    // reads as 0 or as the latest plausible time is still kept rather than replaced.
    if (store().getInt(kManPromoteBeginTime, 0) == 0) store().setInt(kManPromoteBeginTime, Util::GetCurrentTime());
}
int PrefManager::getManPromoteBeginTime() {
    return getIntInRange(kManPromoteBeginTime, 0, 0, latestPlausibleTime());
}

void PrefManager::setManPromoteShowCount(int count) { store().setInt("ManPromoteShowCount", count); }
int PrefManager::getManPromoteShowCount() { return getCount("ManPromoteShowCount"); }

void PrefManager::setLocalization(const std::string& lan) { store().setString("Localization_lan", lan); }
std::string PrefManager::getLocalizetion() { return store().getString("Localization_lan", ""); }

void PrefManager::setPromoteManUnlocked() { setFlag("PromoteManUnlocked"); }
bool PrefManager::isPromoteManUnlocked() { return isFlagSet("PromoteManUnlocked"); }

void PrefManager::setCollectStarShowCount(int count) { store().setInt(collectStarKey(), count); }
int PrefManager::getCollectStarShowCount() { return getCount(collectStarKey()); }

void PrefManager::saveNow() {
    if (!store().save()) Log::error("PrefManager: the save could not be written now; it is tried again at the end of the frame");
}

void PrefManager::setTimeGoldBeginTime() { setTimeGoldBeginTime(Util::GetCurrentTimeInDouble()); }

void PrefManager::setTimeGoldBeginTime(double seconds) { store().setString(kTimeGoldBeginTime, formatTime(seconds)); }

double PrefManager::getTimeGoldBeginTime() {
    const std::string text = store().getString(kTimeGoldBeginTime, "0");
    double seconds = 0.0;
    if (!parseTime(text, seconds)) {
        // Only setTimeGoldBeginTime writes this key; anything else is a damaged save.
        if (firstWarningFor(kTimeGoldBeginTime, text))
            Log::warning("PrefManager: TimeGoldBeginTime \"" + text + "\" is not a number; using 0");
        return 0.0;
    }
    const double latest = static_cast<double>(latestPlausibleTime());
    // from_chars accepts "inf" and "nan", so text can parse and still not be a usable time. Both
    // become 0 here; clamping alone would turn infinity into the latest time and would not bring a
    // NaN into range. The comparison below is also true for a NaN, so that case is reported as
    // well.
    const double value = std::isfinite(seconds) ? std::clamp(seconds, 0.0, latest) : 0.0;
    if (value != seconds && firstWarningFor(kTimeGoldBeginTime, text))
        Log::warning("PrefManager: stored \"TimeGoldBeginTime\" = " + text + " is outside 0.." + formatTime(latest) +
                     "; read as " + formatTime(value));
    return value;
}

std::string PrefManager::formatTime(double seconds) {
    // Like "%.15g", independent of the C locale: 1712345678.12345, 0, 1e+20.
    char buffer[32];
    // Fifteen digits leave five decimals for a ten-digit count of seconds. The longest result is
    // 22 characters, as in "-1.23456789012345e-100", so the buffer has room. to_chars adds no
    // terminating null, which is why the string is built from the two pointers.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool PrefManager::parseTime(std::string_view text, double& seconds) {
    // from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12abc" stops after "12" and is refused, as is
    // "1e999", which is out of range for a double. On refusal the caller's seconds stays
    // untouched.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    seconds = value;
    return true;
}

}  // namespace douse
