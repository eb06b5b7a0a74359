/*
 * Checks the skin catalogue, the promoted skin and its time window, the worn skin and the loading
 * of skin sprites, straight on the manager without a scene. The manager takes its state from the
 * preferences when it is first asked for, so tests that need another start store their values,
 * reset the instance and ask again. A temporary preference folder keeps tests apart, and the
 * derived fixture adds a small content folder with gaps in it, to drive the fallback to skin "0".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/EpochClock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/SpriteCache.h"
#include "game/core/PrefManager.h"
#include "game/skins/ManStyleManager.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

class ManStyleManagerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the manager created next finds the empty
    // preferences of this test.
    ManStyleManagerTest() { ManStyleManager::resetInstance(); }
    ~ManStyleManagerTest() override {
        ManStyleManager::resetInstance();
        EpochClock::useSystemClock();
    }
    static ManStyleManager& manager() { return ManStyleManager::instance(); }

    static std::string joined(const std::vector<std::string>& ids) {
        std::string out;
        // The parentheses matter: the separator is chosen first and then joined to the id, so the
        // first id gets no comma.
        for (const std::string& id : ids) out += (out.empty() ? "" : ",") + id;
        return out;
    }
    // Writes each row as id:unlockType:unlockValue in table order, so "38:4:10" is skin 38 of type
    // 4 with value 10. A moved row fails the comparison as much as a changed number does.
    static std::string catalogue() {
        std::string out;
        for (const ManConfig& m : manager().typeConfig)
            out += (out.empty() ? "" : ",") + m.manID + ":" + std::to_string(m.unlockType) + ":" + std::to_string(m.unlockValue);
        return out;
    }
    // The slot counts from zero; an id that is not in the order gives the size of the list.
    static int gallerySlot(const std::string& id) {
        const auto order = manager().getManOrder();
        return static_cast<int>(std::find(order.begin(), order.end(), id) - order.begin());
    }

    // The store is opened on this folder, so the folder is declared first and removed last.
    TempDir dir{"skins"};
    PreferenceStore prefs{dir.path()};
};

TEST_F(ManStyleManagerTest, CatalogueAndGalleryOrderAsPublished) {
    EXPECT_EQ(catalogue(),
              "0:0:0,16:0:1000,13:0:2000,11:0:3000,15:0:4000,1:0:4000,19:0:500,17:0:4000,18:0:4000,14:0:4000,"
              "8:0:4000,5:0:2000,20:0:4000,25:0:2000,26:0:4000,27:0:2000,30:0:4000,31:0:4000,32:0:4000,33:0:4000,"
              "34:0:4000,35:0:4000,36:0:4000,37:0:4000,39:0:4000,2:1:0,7:1:0,22:1:0,28:2:0,24:2:0,29:2:0,38:4:10,"
              "6:4:20,23:4:35,21:4:50,4:3:5,3:3:35,10:3:50,9:3:100,12:5:4000");
    EXPECT_EQ(joined(manager().getManOrder()),
              "0,16,12,38,2,29,32,11,15,14,36,1,6,7,4,33,18,8,20,37,13,3,22,24,25,26,27,28,23,10,30,31,17,34,35,19,5,9,21,39");
    EXPECT_EQ(manager().styles.size(), 40u);
    EXPECT_EQ(manager().styles.at("39"), "Man/man39/");
    EXPECT_EQ(manager().getManConfig().size(), 40u);
    // A new player wears "0" and owns only "0".
    EXPECT_EQ(manager().manID, "0");
    EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
}

TEST_F(ManStyleManagerTest, RemotePromotedSkinSwapsIdsAndGalleryPlaces) {
    struct Case {
        std::string remote;
        std::string promoted;  // getPromoteMan afterwards
        bool logged;           // a line naming the value
    };
    // The value must name a catalogue skin that can be promoted: "99", "4.5" and the empty text
    // are no ids, and "0" is refused although it is one. Each refusal keeps "12" and logs the
    // value; "12" itself is accepted silently.
    for (const Case& c : std::vector<Case>{{"18", "18", false}, {"12", "12", false}, {"99", "12", true}, {"", "12", true}, {"4.5", "12", true}, {"0", "12", true}}) {
        // An accepted value rewrites the catalogue, so every case needs a new manager.
        ManStyleManager::resetInstance();
        LogCapture log;
        manager().changePromoteMan(c.remote);
        EXPECT_EQ(manager().getPromoteMan()->manID, c.promoted) << c.remote;
        EXPECT_EQ(log.has(LogLevel::Warning, "promote_man_id \"" + c.remote + "\""), c.logged) << c.remote;
    }
    ManStyleManager::resetInstance();
    manager().changePromoteMan("18");
    manager().changePromoteMan("18");  // a second call changes nothing
    auto coins = manager().getMansByType(ManConfig::TYPE_COIN);
    ASSERT_EQ(coins.size(), 25u);
    // Row 9 is index 8, where "18" stood among the coin skins. The swap keeps the list at 25 coin
    // skins and one promoted skin.
    EXPECT_EQ(coins[8].manID, "12");  // the former promoted skin takes row 9
    EXPECT_EQ(coins[8].unlockValue, 4000);
    EXPECT_EQ(manager().getPromoteMan()->unlockValue, 4000);
    // The two trade gallery slots as well: "12" was at 2 and "18" at 16.
    EXPECT_EQ(gallerySlot("18"), 2);
    EXPECT_EQ(gallerySlot("12"), 16);
    EXPECT_EQ(manager().getMansByType(ManConfig::TYPE_PROMOTE).size(), 1u);
}

TEST_F(ManStyleManagerTest, PromotionRunsSeventyTwoHoursUnlessItsSkinIsOwned) {
    const double start = 1700000000;
    EpochClock::setNow(start);
    PrefManager::setManPromoteBeginTime();
    struct Case {
        double after;
        bool owned;
        bool running;
    };
    // 72 hours are 259200 s, and that last second still counts; one second later the promotion is
    // over. The last case is well inside the window, so only ownership can end it.
    for (const Case& c : std::vector<Case>{{0, false, true}, {259200, false, true}, {259201, false, false}, {1, true, false}}) {
        // Clears what an earlier case unlocked, so that ownership comes from this case alone.
        PreferenceStore::instance().deleteKey("unlockedMans");
        if (c.owned) PrefManager::unlockMan(manager().getPromoteMan()->manID);
        EpochClock::setNow(start + c.after);
        EXPECT_EQ(ManStyleManager::isHaveManPromote(), c.running) << c.after << (c.owned ? " owned" : "");
    }
}

TEST_F(ManStyleManagerTest, AWornSkinOutsideTheCatalogueWearsTheDefault) {
    for (const auto& [stored, worn] : std::vector<std::pair<std::string, std::string>>{{"7", "7"}, {"40", "0"}, {"", "0"}, {"../0", "0"}}) {
        // Stored before the reset, because the new manager reads the worn skin as it is created.
        // The log capture also has to exist before the first manager() call, which writes the
        // warning.
        PrefManager::setManStyle(stored);
        ManStyleManager::resetInstance();
        LogCapture log;
        // "7" is worn although it was never unlocked here: the check is against the catalogue, not
        // against ownership.
        EXPECT_EQ(manager().manID, worn) << stored;
        EXPECT_EQ(log.has(LogLevel::Warning, "\"" + stored + "\" is not a skin"), worn != stored) << stored;
        // The fallback is written back too, so the bad id does not return at the next start.
        EXPECT_EQ(PrefManager::getManStyle(), worn) << stored;
    }
    manager().changeManStyle("nope");
    EXPECT_EQ(manager().manID, "0");
    manager().changeManStyle("21");
    EXPECT_EQ(PrefManager::getManStyle(), "21");
}

// Skin "5" lacks its head in this content folder; skin "0" has one.
class SkinSpriteTest : public ManStyleManagerTest {
protected:
    SkinSpriteTest() {
        // copy_file does not create folders, so both skin folders must exist before the copies.
        for (const char* id : {"0", "5"}) std::filesystem::create_directories(content.path() / "Art/Man" / (std::string("man") + id));
        copyBuilt("Art/Man/man0/head.png");
        copyBuilt("Art/Man/man5/torso.png");
        Resources::setRoot(content.path());
    }
    void copyBuilt(const std::string& file) {
        std::filesystem::copy_file(std::filesystem::path(DOUSE_BUILT_CONTENT) / file, content.path() / file);
    }

    // The cache takes the backend and the content path in its constructor, so it is declared after
    // both.
    TempDir content{"skin-art"};
    RecordingBackend backend{1080, 1920};
    SpriteCache sprites{backend, content.path().string()};
};

TEST_F(SkinSpriteTest, AMissingSpriteIsLoggedOnceAndShowsSkinZerosPart) {
    LogCapture log;
    SpritePtr head = manager().getSkinSprite("head", "5");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->name, "Art/Man/man0/head");
    // The second request returns the same sprite and adds no warning, so the count below stays at
    // one.
    EXPECT_EQ(manager().getSkinSprite("head", "5"), head);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "\"Man/man5/head\" is missing"));
    EXPECT_EQ(manager().loadedSpriteCount(), 1);  // man5/head is not looked for again, man0/head read once
    EXPECT_EQ(manager().getSkinSprite("torso", "5")->name, "Art/Man/man5/torso");
    // An unknown skin also falls back to skin "0". Its head is already loaded, so only man5/torso
    // raises the count from 1 to 2.
    EXPECT_EQ(manager().getSkinSprite("head", "no skin")->name, "Art/Man/man0/head");
    EXPECT_EQ(manager().loadedSpriteCount(), 2);
    // A part no skin has gives nothing, and the part keeps what it shows.
    EXPECT_EQ(manager().getSkinSprite("tail", "5"), nullptr);
}

}  // namespace
}  // namespace douse::test
