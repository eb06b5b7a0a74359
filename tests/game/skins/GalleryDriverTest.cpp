#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/HeadlessRun.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

using json = nlohmann::json;

// The game binary from its first scene, as the README shows a player's way through the gallery
// and the settings. The clock is held on a day whose daily reward is already claimed, so no
// reward dialog comes over the home screen.
class GalleryDriverTest : public ::testing::Test {
protected:
    static constexpr const char* kArgs = "--clock 1700000000";

    json run(int coins, const std::string& script, int frames) {
        json entries = {{"version", {{"string", "1.0.1"}}},
                        {"coin", {{"int", coins}}},
                        {"LastDailyRewardClaim", {{"int", 1700000000 / 86400}}}};
        std::filesystem::create_directories(dir.path());
        std::ofstream(dir / "prefs.json") << json{{"version", 1}, {"entries", entries}}.dump();
        return runHeadlessGame(dir.path(), script, std::string(kArgs) + " --frames " + std::to_string(frames));
    }
    static json pref(const json& dump, const std::string& key) {
        if (!dump.contains("prefs") || !dump["prefs"].contains(key)) return json();
        return dump["prefs"][key]["value"];
    }
    static bool isOpen(const json& dump, const std::string& dialog) {
        for (const json& root : dump["objects"])
            if (root["name"] == dialog) return true;
        return false;
    }
    // path -> text of every active text element that shows a text of the language.
    static void localisedTexts(const json& object, const std::string& path, std::map<std::string, std::string>& out) {
        const std::string here = path.empty() ? object["name"].get<std::string>() : path + "/" + object["name"].get<std::string>();
        if (!object["activeInHierarchy"].get<bool>()) return;
        bool localised = false;
        for (const json& c : object["components"]) localised |= c == "LocalizationText";
        if (localised && object.contains("text")) out[here] = object["text"];
        for (const json& child : object["children"]) localisedTexts(child, here, out);
    }

    // The skins button on Home, a drag that brings the tiles of the last rows up, a tap on the
    // tile of "19" and, once the unlock dialog's buttons are in, its use-now button.
    static constexpr const char* kBuy19 =
        "{\"frame\": 240, \"tapObject\": \"Canvas/skins\"}\n"
        "{\"frame\": 300, \"press\": [540, 1600]}\n"
        "{\"frame\": 310, \"move\": [540, 1200]}\n"
        "{\"frame\": 320, \"move\": [540, 800]}\n"
        "{\"frame\": 330, \"move\": [540, 400]}\n"
        "{\"frame\": 335, \"move\": [540, 300]}\n"
        "{\"frame\": 350, \"release\": [540, 300]}\n"
        "{\"frame\": 400, \"tapObject\": \"charactor/panel/scrollView/content/tiles/skin19\"}\n"
        "{\"frame\": 480, \"tapObject\": \"manUnlock/panel/useNow\"}\n";

    TempDir dir{"gallery-driver"};
};

TEST_F(GalleryDriverTest, BuyingSkinNineteenWithExactlyItsPriceLeavesNoCoinsAndWearsIt) {
    const json dump = run(500, kBuy19, 540);
    EXPECT_EQ(pref(dump, "coin"), 0);
    EXPECT_EQ(pref(dump, "unlockedMans"), "0.19");
    EXPECT_EQ(pref(dump, "manStyle"), "19");
}

TEST_F(GalleryDriverTest, OneCoinShortOpensTheShopAndBuysNothing) {
    const json dump = run(499, kBuy19, 540);
    EXPECT_EQ(pref(dump, "coin"), 499);
    EXPECT_TRUE(pref(dump, "unlockedMans").is_null());
    EXPECT_TRUE(isOpen(dump, "shop"));
}

TEST_F(GalleryDriverTest, TenTapsOnTheSettingsVersionLineAddAThousandCoins) {
    std::string script = "{\"frame\": 240, \"tapObject\": \"Canvas/settings\"}\n";
    for (int i = 0; i < 10; ++i)
        script += "{\"frame\": " + std::to_string(300 + 4 * i) + ", \"tapObject\": \"setting/panel/version\"}\n";
    const json dump = run(0, script, 400);
    EXPECT_EQ(pref(dump, "coin"), 1000);
    EXPECT_TRUE(isOpen(dump, "setting"));
}

TEST_F(GalleryDriverTest, TheLanguageButtonChangesEveryTextOnScreen) {
    const std::string open = "{\"frame\": 240, \"tapObject\": \"Canvas/settings\"}\n";
    const json before = run(0, open, 340);
    // Nine presses: English, Portuguese, ... Indonesian, then Arabic, written right to left.
    std::string presses;
    for (int i = 0; i < 9; ++i)
        presses += "{\"frame\": " + std::to_string(280 + 4 * i) + ", \"tapObject\": \"setting/panel/language\"}\n";
    const json after = run(0, open + presses, 340);
    std::map<std::string, std::string> was, is;
    for (const json& root : before["objects"]) localisedTexts(root, "", was);
    for (const json& root : after["objects"]) localisedTexts(root, "", is);
    EXPECT_GE(was.size(), 8u);  // Home's buttons and the dialog's words
    EXPECT_EQ(was.size(), is.size());
    for (const auto& [path, text] : was) EXPECT_NE(is[path], text) << path;
    EXPECT_EQ(pref(after, "Localization_lan"), "Arabic");
}

}  // namespace
}  // namespace douse::test
