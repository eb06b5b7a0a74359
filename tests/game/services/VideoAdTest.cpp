#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "game/app/GameRegistration.h"
#include "game/flow/LevelManager.h"
#include "game/services/AppRating.h"
#include "game/services/VideoAd.h"
#include "tests/support/TestSupport.h"

namespace douse::test {
namespace {

constexpr const char* kPanel = "Canvas/promotion/VideoAd/panel";

// The real Home scene over the built content, headless, with a remote configuration of the
// test's own in the data folder.
class VideoAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiScreen::set(1080, 1920);
        Input::reset();
        registerGameComponents();
        RemoteConfigClient::reset();
        Analytics::clearRecent();
        engine = std::make_unique<Engine>(EngineSettings{data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
        AppInfo::setDataDirectory(data.path());
    }
    void TearDown() override {
        engine.reset();
        RemoteConfigClient::waitForWorkers();
        RemoteConfigClient::reset();
        LevelManager::reset();
        AppInfo::reset();
        Analytics::clearRecent();
    }

    void writeConfig(const std::string& json) { std::ofstream(data / RemoteConfigClient::kFileName) << json; }
    static std::string config(const std::string& switchValue, const std::string& video = "Video/promo.mp4") {
        return "{\"recommend_app_switch\": \"" + switchValue + "\", \"recommend_video_url\": \"" + video +
               "\", \"recommend_store_url\": \"https://douse.example.com/store/puddle\", "
               "\"recommend_app_name\": \"Puddle Jump\"}";
    }
    // Home from its start, in a fresh data folder, for this many frames.
    void openHome(int frameCount = 10) {
        ASSERT_TRUE(engine->scenes().loadSceneNow("Home"));
        frames(frameCount);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::beginFrame();
            engine->frame(1.0 / 60.0);
        }
    }
    // Makes these the current values, as a run that fetched and activated them leaves them.
    void activate(const std::map<std::string, std::string>& values) {
        RemoteConfigClient::reset();
        std::ofstream(data / RemoteConfigClient::kCacheFileName) << nlohmann::json{{"active", values}}.dump();
    }
    bool panelShown() {
        GameObject* panel = GameObject::find(kPanel);
        return panel && panel->activeInHierarchy();
    }

    TempDir data{"videoad"};
    std::unique_ptr<Engine> engine;
};

TEST_F(VideoAdTest, ThePanelPlaysThePromotionOnlyWhenTheFetchedSwitchIsExactlyOn) {
    openHome(1);
    EXPECT_FALSE(panelShown());  // hidden until a fetch is activated

    writeConfig(config("on"));
    openHome();
    ASSERT_TRUE(panelShown());
    auto* player = GameObject::find("Canvas/promotion/VideoAd")->getComponent<VideoPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->url, "Video/promo.mp4");
    EXPECT_EQ(GameObject::find(kPanel + std::string("/name"))->getComponent<Text>()->text, "Puddle Jump");

    for (const char* value : {"On", "ON", " on", "on ", "off", ""}) {
        RemoteConfigClient::reset();
        writeConfig(config(value));
        openHome();
        EXPECT_FALSE(panelShown()) << '"' << value << '"';
    }
    RemoteConfigClient::reset();
    writeConfig("{\"recommend_video_url\": \"Video/promo.mp4\"}");  // no switch at all
    openHome();
    EXPECT_FALSE(panelShown());
}

// Values fetched in an earlier run but never activated are activated at creation; no fetch is
// started then, so the panel waits for one that never comes.
TEST_F(VideoAdTest, ValuesActivatedAtCreationWithoutAFetchLeaveThePanelHidden) {
    std::ofstream(data / RemoteConfigClient::kCacheFileName) << "{\"active\": {}, \"fetched\": " << config("on") << "}";
    writeConfig(config("on"));
    openHome(60);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "on");
}

TEST_F(VideoAdTest, AVideoThatCannotPlayLeavesThePanelHiddenWithALogLine) {
    for (const char* video : {"Video/none.mp4", "Localization/Text/English.txt", "http://127.0.0.1:1/promo.mp4", ""}) {
        RemoteConfigClient::reset();
        writeConfig(config("on", video));
        LogCapture log;
        openHome();
        EXPECT_FALSE(panelShown()) << video;
        EXPECT_TRUE(log.has(LogLevel::Warning, "the promotion panel stays hidden")) << video;
    }
}

// Only web links are opened, exactly as given, after the click event; anything else does
// nothing at all.
TEST_F(VideoAdTest, ATapLogsTheClickAndOpensOnlyAWebStoreLink) {
    auto* ad = GameObject::create("ad")->addComponent<VideoAd>();
    ad->adTag = "home_video_ad";
    struct Case {
        std::string link;
        bool opens;
    } cases[] = {
        {"https://douse.example.com/store/puddle", true},
        {"http://douse.example.com/store/puddle?id=1&from=home", true},
        {"HTTPS://DOUSE.EXAMPLE.COM/store", true},
        {"https://douse.example.com/store;rm -rf ~", false},  // a space
        {"https://douse.example.com/a;touch${IFS}x", true},   // opened as one argument, no shell
        {"", false},
        {"http", false},
        {"https", false},
        {"http://", false},
        {"httpx://douse.example.com/store", false},
        {"ftp://douse.example.com/store", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=games.douse.app", false},
        {"https://douse.example.com/\nstore", false},
    };
    for (const Case& c : cases) {
        RemoteConfigClient::reset();
        activate({{"recommend_store_url", c.link}, {"recommend_app_name", "Puddle Jump"}});
        Analytics::clearRecent();
        const int opened = AppInfo::openedURLCount();
        ad->OnClick();
        EXPECT_EQ(AppInfo::openedURLCount() - opened, c.opens ? 1 : 0) << c.link;
        if (!c.opens) {
            EXPECT_TRUE(Analytics::recentEvents().empty()) << c.link;
            continue;
        }
        EXPECT_EQ(AppInfo::lastOpenedURL(), c.link);
        ASSERT_EQ(Analytics::recentEvents().size(), 1u) << c.link;
        const AnalyticsEvent event = Analytics::recentEvents()[0];
        EXPECT_EQ(event.name, "ad_click");
        EXPECT_EQ(event.params, (std::map<std::string, std::string>{{"home_video_ad", "Puddle Jump"}}));
    }

    // No tag: the event still goes out, with an empty parameter name.
    ad->adTag.clear();
    activate({{"recommend_store_url", "https://douse.example.com/store"}, {"recommend_app_name", "Puddle Jump"}});
    Analytics::clearRecent();
    ad->OnClick();
    ASSERT_EQ(Analytics::recentEvents().size(), 1u);
    EXPECT_EQ(Analytics::recentEvents()[0].params, (std::map<std::string, std::string>{{"", "Puddle Jump"}}));
}

}  // namespace
}  // namespace douse::test
