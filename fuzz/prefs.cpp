// prefs.json and prefs.json.bak, the player's save: loaded as at start-up (a broken file set
// aside, the backup used), then every stored value read by the code that reads it and the
// store written back. The input is the save, optionally followed by a line "--bak--" and the
// backup's text.
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/PrefManager.h"
#include "game/flow/LevelManager.h"
#include "game/core/Util.h"
#include "game/hints/Hint.h"
#include "game/services/RemoteConfig.h"
#include "game/skins/ManStyleManager.h"
#include "game/skins/PromoteTimeLeft.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/rewards/TimeGoldRules.h"

namespace {

void readEveryValue() {
    using douse::PrefManager;
    (void)PrefManager::getLevelPassed();
    (void)PrefManager::isBgMusiceEnable();
    (void)PrefManager::isSoundEnable();
    (void)PrefManager::getHintCount();
    (void)PrefManager::getCoin();
    (void)PrefManager::getLastDailyRewardClaim();
    (void)PrefManager::getDailyRewardClaimCount();
    (void)PrefManager::getManStyle();
    (void)PrefManager::getUnlockedMan();
    (void)PrefManager::getVideoWatchedCount();
    (void)PrefManager::getLotteryCount();
    (void)PrefManager::getManPromoteBeginTime();
    (void)PrefManager::getManPromoteShowCount();
    (void)PrefManager::getLocalizetion();
    (void)PrefManager::getCollectStarShowCount();
    (void)PrefManager::getTimeGoldBeginTime();
}

// What the rewards work out from the stored times and counts: the chest's filling, the
// promotion's time left, the skins owned, then a gift of coins and hints on top of the stock.
void useRewards() {
    using namespace douse;
    const RemoteConfig& remote = RemoteConfig::Instance();
    const TimeGoldSettings chest = TimeGoldSettings::from(remote.timeGold_count, remote.timeGold_total);
    const double used = timeGoldUsed(Util::GetCurrentTimeInDouble(), PrefManager::getTimeGoldBeginTime(), chest.maxTime);
    (void)timeGoldStateAt(chest, used);
    (void)timeGoldLeftText(chest.maxTime, used);
    (void)coinAmountText(PrefManager::getCoin());
    (void)promoteTimeLeftText(promoteSecondsLeft());
    (void)ManStyleManager::isHaveManPromote();
    for (const std::string& id : PrefManager::getUnlockedMan()) (void)ManStyleManager::isOwned(id);
    (void)(Util::GetCurrentTimeInDays() - PrefManager::getLastDailyRewardClaim());
    Coins::updateCoin(20000, "fuzz");
    Hint::updateHint(5, "fuzz");
}

// The catalogue sums every level's stars; then a first pass of the first level is stored as a
// won level stores it.
void playWithStoredProgress() {
    using douse::LevelManager;
    LevelManager::reset();
    LevelManager::init();
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        (void)LevelManager::isSectionUnlocked(s);
        (void)LevelManager::isSectionCleared(s);
        LevelManager::onStarUpdate(s);
    }
    (void)LevelManager::getContinueSectionIndex();
    douse::RemoteConfig& remote = douse::RemoteConfig::Instance();
    remote.onUserEnter();
    (void)remote.getInterstitialLevelInterval();
    LevelManager::reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace douse;
    fuzz::silenceLog();
    static const std::filesystem::path dir = fuzz::scratchDirectory() / "data";
    static const bool ready = [] {
        Resources::setRoot(fuzz::builtContent());
        return Files::createDirectories(dir);
    }();
    (void)ready;
    fuzz::clearDirectory(dir);
    auto [save, backup] = fuzz::splitAt(fuzz::asText(data, size), "\n--bak--\n");
    Files::writeAllText(dir / PreferenceStore::kFileName, save);
    if (!backup.empty()) Files::writeAllText(dir / (std::string(PreferenceStore::kFileName) + ".bak"), backup);
    {
        PreferenceStore store(dir);
        readEveryValue();
        useRewards();
        playWithStoredProgress();
        store.save();
    }
    return 0;
}
