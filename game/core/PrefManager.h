#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace douse {

// The player's saved state. Every call reads or writes one value of the engine's preference
// store at once (no cache), so a value written anywhere is seen everywhere on the next read.
// Missing keys read as fixed defaults. Flags store 1 when set; switches store 1 on, 0 off;
// per-section and per-level keys carry the indices (from 0) in decimal. Numbers are read into
// the range that makes sense for their key (stars 0..3, counts from 0, days and times not
// beyond a day from now), so a damaged or edited save cannot push the game into overflow.
class PrefManager {
public:
    // The one reader of stored whole numbers: the value at key (defaultValue when missing),
    // held in [low, high]. A value outside reads as the nearest end, with a warning naming the
    // key (once per key and bad value in a run).
    static int32_t getIntInRange(std::string_view key, int32_t defaultValue, int32_t low, int32_t high);
    // The latest epoch day and second a stored time may name: a day past the clock (the clock
    // was set back, a time zone crossed). Anything later reads as this.
    static int32_t latestPlausibleDay();
    static int32_t latestPlausibleTime();
    static constexpr int32_t kMaxCount = INT32_MAX;

    // "levelStar_<s>_<l>": best stars (0..3) of level l of section s.
    static void setStar(int sectionIndex, int level, int star);
    static int getStar(int sectionIndex, int level);
    // "unlockLevel_<s>": levels of section s passed so far. Stored as given, never compared.
    static void setUnlockLevel(int sectionIndex, int level);
    static int getUnlockLevel(int sectionIndex);
    // "LevelPassed": first-time level passes over all sections.
    static void setLevelPassed(int passedLevels);
    static int getLevelPassed();

    // "BgMusiceEnable" (on unless stored other than 1) and "SoundEnable" (on unless stored 0).
    static void setBgMusiceEnable(bool on);
    static bool isBgMusiceEnable();
    static void setSoundEnable(bool enable);
    static bool isSoundEnable();

    static void setHintCount(int hintCount);  // "HintCount", 3 when missing
    static int getHintCount();
    static void setCoin(int coin);  // "coin"
    static int getCoin();

    // "LastDailyRewardClaim": epoch day of the last claim (0: never), 0..latestPlausibleDay().
    static void setLastDailyRewardClaim(int days);
    static int getLastDailyRewardClaim();
    static void setDailyRewardClaimCount(int count);  // "DailyRewardClaimCount"
    static int getDailyRewardClaimCount();

    // "manStyle": the skin the man wears, "0" when missing.
    static void setManStyle(const std::string& id);
    static std::string getManStyle();
    // "unlockedMans": skin ids joined by ".", starting with "0". unlockMan appends only a new id.
    static void unlockMan(const std::string& id);
    static std::vector<std::string> getUnlockedMan();  // empty pieces are kept

    static void setVideoWatchedCount(int count);  // "VideoWatchedCount"
    static int getVideoWatchedCount();

    static void setHintUsed();  // "HintUsed"
    static bool isHintUsed();
    static void setHintDesShowed();  // "HintDesShowed"
    static bool isHintDesShowed();
    static void setLotteryUsed();  // "LotteryUsed"
    static bool isLotteryUsed();
    static void setWinHandShowed();  // "WinHandShowed"
    static bool isWinHandShowed();
    static void setLotteryCount(int count);  // "LotteryCount"
    static int getLotteryCount();

    // "ManPromoteBeginTime": epoch seconds of the first launch; written only while still 0.
    // Read as 0..latestPlausibleTime().
    static void setManPromoteBeginTime();
    static int getManPromoteBeginTime();
    static void setManPromoteShowCount(int count);  // "ManPromoteShowCount"
    static int getManPromoteShowCount();

    // "Localization_lan": the language the player chose; empty when none.
    static void setLocalization(const std::string& lan);
    static std::string getLocalizetion();

    static void setPromoteManUnlocked();  // "PromoteManUnlocked"
    static bool isPromoteManUnlocked();

    // "CollectStarShowCount_<today>", today in epoch days at the moment of the call: the
    // count starts again at 0 every day.
    static void setCollectStarShowCount(int count);
    static int getCollectStarShowCount();

    // "TimeGoldBeginTime": epoch seconds with fraction, stored as decimal text with up to 15
    // significant digits ("0" when missing); read as 0..latestPlausibleTime().
    static void setTimeGoldBeginTime();
    // The same for a start taken earlier (a claim whose coins are paid later).
    static void setTimeGoldBeginTime(double seconds);
    static double getTimeGoldBeginTime();

    // Writes the save to disk now rather than at the end of the frame: rewards are written with
    // the bookkeeping that grants them, so a kill right after a claim neither loses nor repeats it.
    static void saveNow();

    // The text form of the timed-gold time, and its parse (false for text that is not a number).
    static std::string formatTime(double seconds);
    static bool parseTime(std::string_view text, double& seconds);
};

}  // namespace douse
