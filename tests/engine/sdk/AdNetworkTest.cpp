/*
 * Drives a simulated ad network by hand: tests set its latencies and fill rate, move its time on
 * with advance, and check which callbacks the ads give and in what order. The callbacks come on a
 * thread other than the test's, so Reports collects them as strings under a mutex, and take hands
 * over what came since the last call. The fixture's settings are its own copy, so a change counts
 * only after setSettings. One test adds the network to a Runtime instead and lets frames move the
 * time, to check input and pausing.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdNetworkAds.h"

namespace douse {
namespace {

// What the ads reported, in order, and whether any report came on the main thread.
struct Reports {
    // Guards events and onMainThread, which callbacks write from another thread.
    std::mutex mutex;
    std::vector<std::string> events;
    bool onMainThread = false;
    std::thread::id main = std::this_thread::get_id();

    // The callback owns a copy of the text but only points at this object, so the Reports must
    // outlive the callbacks it hands out.
    std::function<void()> note(std::string what) {
        return [this, what] { add(what); };
    }
    void add(const std::string& what) {
        std::lock_guard lock(mutex);
        events.push_back(what);
        // Once true it stays true, so a single report on the main thread is enough to fail the
        // check.
        onMainThread |= std::this_thread::get_id() == main;
    }
    AdListener listener() {
        AdListener l;
        l.onLoaded = note("loaded");
        l.onFailedToLoad = [this](AdError e) { add("failed " + std::to_string(e.code)); };
        l.onOpening = note("opening");
        l.onRewarded = [this](AdReward r) { add("rewarded " + r.type); };
        l.onClosed = note("closed");
        return l;
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        // Emptying the list in the same locked step means no report can be lost or seen twice
        // between two calls.
        return std::exchange(events, {});
    }
};

class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        settings.loadLatencySeconds = 0.5;
        settings.interstitialCloseDelaySeconds = 3;
        settings.rewardedDurationSeconds = 15;
        // Off, so that showing an ad has no effect on the application; the frame loop test turns
        // it on.
        settings.pausesApp = false;
        network.setSettings(settings);
    }
    // Input and AppInfo are global, and tests here set the pointer and the network reachability,
    // so both go back to their defaults for the next test.
    ~AdNetworkTest() override {
        Input::reset();
        AppInfo::reset();
    }
    // Loads an ad of the kind and advances past the latency.
    void loadNow(InterstitialAd& ad) {
        ad.setListener(reports.listener());
        ad.load();
        // Exactly the latency set in the constructor. A test that changes one has to change the
        // other.
        network.advance(0.5);
    }

    AdNetworkSettings settings;
    AdNetwork network;
    Reports reports;
};

TEST_F(AdNetworkTest, LoadsReportAfterTheLatencyOnTheNetworksOwnThread) {
    InterstitialAd ad("unit");
    ad.setListener(reports.listener());
    ad.load();
    // 0.49 and then 0.01 add up to the latency of 0.5: nothing may come before it, and the report
    // is due when it is reached. There is no waiting afterwards, so advance must have delivered
    // the callbacks by the time it returns.
    network.advance(0.49);
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_TRUE(reports.take().empty());
    network.advance(0.01);
    EXPECT_TRUE(ad.isLoaded());
    EXPECT_EQ(reports.take(), std::vector<std::string>{"loaded"});
    EXPECT_FALSE(reports.onMainThread);
}

TEST_F(AdNetworkTest, FillFollowsTheSeedAndFailuresSayWhy) {
    // The same seed gives the same fills; about the rate's share of loads fill.
    auto fills = [&](uint64_t seed, double rate) {
        settings.seed = seed;
        settings.fillRate = rate;
        // Applying the settings has to restart the random sequence from the seed; if it ran on,
        // the second fills(7, 0.5) would differ from the first.
        network.setSettings(settings);
        std::string out;
        for (int i = 0; i < 200; ++i) {
            InterstitialAd ad("unit");
            ad.load();
            network.advance(0.5);
            out += ad.isLoaded() ? '1' : '0';
        }
        return out;
    };
    const std::string a = fills(7, 0.5);
    EXPECT_EQ(a, fills(7, 0.5));
    EXPECT_NE(a, fills(8, 0.5));
    const auto filled = std::count(a.begin(), a.end(), '1');
    // Half of 200 loads is 100, with a standard deviation of about 7, so 70 to 130 is a wide band.
    // The seed is fixed, so the outcome does not vary between runs.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
    EXPECT_EQ(fills(1, 0.0), std::string(200, '0'));
    EXPECT_EQ(fills(1, 1.0), std::string(200, '1'));

    struct Case {
        const char* name;
        std::string unit;
        double fill;
        NetworkReachability net;
        int code;
    };
    // The offline and no-unit cases keep the fill rate at 1, so only the network state or the
    // empty unit can cause their failure.
    for (const Case& c : {Case{"no fill", "unit", 0.0, NetworkReachability::ReachableViaLocalAreaNetwork, AdError::NoFill},
                          Case{"offline", "unit", 1.0, NetworkReachability::NotReachable, AdError::NetworkError},
                          Case{"no unit", "", 1.0, NetworkReachability::ReachableViaCarrierDataNetwork, AdError::InvalidRequest}}) {
        settings.fillRate = c.fill;
        network.setSettings(settings);
        AppInfo::setNetworkReachability(c.net);
        InterstitialAd ad(c.unit);
        loadNow(ad);
        EXPECT_FALSE(ad.isLoaded()) << c.name;
        EXPECT_EQ(reports.take(), std::vector<std::string>{"failed " + std::to_string(c.code)}) << c.name;
    }
}

TEST_F(AdNetworkTest, AnInterstitialClosesOnlyOnceItsCloseButtonHasAppeared) {
    InterstitialAd ad("unit");
    loadNow(ad);
    ad.show();
    EXPECT_EQ(network.fullScreenShowing(), AdKind::Interstitial);
    EXPECT_FALSE(ad.isLoaded());  // one show per interstitial
    // 2.9 and 0.1 make up the close delay of 3 seconds. Until then close returns false and the ad
    // stays up.
    network.advance(2.9);
    EXPECT_FALSE(network.close());
    network.advance(0.1);
    EXPECT_TRUE(network.close());
    EXPECT_FALSE(network.fullScreenShowing());
    EXPECT_EQ(reports.take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    ad.show();  // used up: nothing
    EXPECT_FALSE(network.fullScreenShowing());
}

TEST_F(AdNetworkTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        double watched;
        bool lateReward;
        std::vector<std::string> after;
    };
    for (const Case& c : {Case{"watched", 15, false, {"opening", "rewarded Reward", "closed"}},
                          Case{"skipped", 14.9, false, {"opening", "closed"}},
                          Case{"reward after close", 15, true, {"opening", "closed", "rewarded Reward"}}}) {
        settings.rewardAfterClose = c.lateReward;
        network.setSettings(settings);
        RewardedVideoAd& video = network.rewardedVideo();
        video.setListener(reports.listener());
        // One video object serves all three cases and is loaded again for each, since the show
        // before has used it up.
        video.load("rewarded");
        network.advance(0.5);
        ASSERT_TRUE(video.isLoaded()) << c.name;
        // Throws away "loaded", so that the list compared below holds only what the show caused.
        reports.take();
        video.show();
        network.advance(c.watched);
        EXPECT_TRUE(network.close()) << c.name;  // a video can always be closed
        EXPECT_EQ(reports.take(), c.after) << c.name;
    }
}

TEST_F(AdNetworkTest, TheBannerShowsOnceLoadedAndDrawsOverTheCanvases) {
    BannerView banner("banner");
    // The wish to show is remembered: the banner appears when its load completes, without a second
    // show.
    banner.show();
    EXPECT_FALSE(network.bannerVisible());
    banner.load();
    network.advance(0.5);
    EXPECT_TRUE(network.bannerVisible());

    DrawList list;
    FrameView view;
    view.gameRect = view.viewRect = view.safeArea = {0, 0, 1080, 1920};
    view.outputWidth = 1080;
    view.outputHeight = 1920;
    network.addDrawItems(list, view);
    ASSERT_FALSE(list.items().empty());
    for (const DrawItem& item : list.items()) {
        EXPECT_EQ(item.order.layer, AdNetwork::kDrawLayer);
        // The strip is 50/360 of the 1080 wide screen, 150 high, so nothing may lie above 1920 -
        // 150 = 1770, give or take half a pixel.
        for (const Vertex& v : item.vertices) EXPECT_GE(v.position.y, 1920 - 1080 * 50.0f / 360.0f - 0.5f);
    }
    // On a tall phone the strip spans the screen and sits on the gesture bar, as high as ever.
    view.outputHeight = 2400;
    view.viewRect = {0, 0, 1080, 2400};
    view.gameRect = {0, 240, 1080, 1920};
    // The safe area ends at 75 + 2255 = 2330, which is where the strip must end, with its top at
    // 2180. The 70 below it stay free.
    view.safeArea = {0, 75, 1080, 2255};
    list.clear();
    network.addDrawItems(list, view);
    ASSERT_FALSE(list.items().empty());
    // Both start at the opposite edge, so the first vertex replaces them.
    float top = 2400, bottom = 0;
    for (const DrawItem& item : list.items())
        for (const Vertex& v : item.vertices) {
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
    EXPECT_NEAR(bottom, 2330, 0.5f);
    EXPECT_NEAR(top, 2330 - 150, 0.5f);
    banner.hide();
    EXPECT_FALSE(network.bannerVisible());
    list.clear();
    network.addDrawItems(list, view);
    EXPECT_TRUE(list.items().empty());
}

TEST_F(AdNetworkTest, LoadsFromManyThreadsAllReport) {
    std::vector<std::unique_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 32; ++i) ads.push_back(std::make_unique<InterstitialAd>("unit"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread takes every fourth ad, thread 1 for example 1, 5, 9 and so on, so no two
            // threads touch the same ad and only the network is shared.
            for (int i = t; i < 32; i += 4) {
                ads[i]->setListener(reports.listener());
                ads[i]->load();
            }
        });
    for (auto& t : threads) t.join();
    // Comes after the joins, so that all 32 loads are in before time moves. The reports are all
    // alike, which makes their order irrelevant.
    network.advance(0.5);
    EXPECT_EQ(reports.take(), std::vector<std::string>(32, "loaded"));
    EXPECT_EQ(network.requestedUnits().size(), 32u);
}

// In the frame loop: the ad holds the pointer, sends the game to the background while it is
// up, and a tap on its close button brings the game back on the frame after the close.
class PauseProbe : public Component {
public:
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(AdNetworkTest, AFullScreenAdHoldsInputAndTheGameInTheBackground) {
    settings.pausesApp = true;
    network.setSettings(settings);
    Screen::setOutputSize(1080, 1920);
    Runtime runtime;
    runtime.addSystem(&network);
    auto* probe = GameObject::createIn(runtime.scenes().activeScene(), "probe")->addComponent<PauseProbe>();
    auto frame = [&] {
        runtime.frame(1.0 / 60.0);
        // Comes after the frame, so a press made between two frames is still there when the next
        // one runs.
        Input::beginFrame();
    };
    InterstitialAd ad("unit");
    ad.load();
    // 31 frames are about 0.517 seconds. 30 would land on the latency of 0.5 itself, where
    // rounding could decide.
    for (int i = 0; i < 31; ++i) frame();
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    frame();
    EXPECT_TRUE(runtime.isApplicationPaused());
    Input::pointerDown(Screen::referenceToScreen({540, 960}));
    EXPECT_FALSE(Input::getMouseButtonDown());  // the game sees nothing
    EXPECT_TRUE(Input::rawPointerDown());
    // 180 frames are 3 seconds, and the one run after show takes the total just past the close
    // delay. The ad's time must go on while the application is paused, or its button would never
    // appear.
    for (int i = 0; i < 180; ++i) frame();
    const Vec2 close = Screen::referenceToScreen({980, 110});
    Input::pointerDown(close);
    frame();
    Input::pointerUp(close);
    frame();
    EXPECT_FALSE(network.fullScreenShowing());
    EXPECT_TRUE(runtime.isApplicationPaused());  // back on the next frame
    frame();
    EXPECT_FALSE(runtime.isApplicationPaused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    // The same point as before, but with the ad gone the press reaches the game.
    Input::pointerDown(close);
    EXPECT_TRUE(Input::getMouseButtonDown());
    // The network belongs to the fixture and outlives this local runtime, so it is taken out
    // before the runtime is destroyed.
    runtime.removeSystem(&network);
}

TEST(AdNetworkSettings, OptionsByNameAndTheirErrors) {
    AdNetworkSettings s;
    std::string error;
    EXPECT_TRUE(AdNetworkSettings::apply("fill", "0.25", s, error));
    EXPECT_TRUE(AdNetworkSettings::apply("latency", "2", s, error));
    EXPECT_TRUE(AdNetworkSettings::apply("seed", "42", s, error));
    EXPECT_TRUE(AdNetworkSettings::apply("auto-close", "5", s, error));
    EXPECT_TRUE(AdNetworkSettings::apply("reward-after-close", "1", s, error));
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(s.loadLatencySeconds, 2);
    EXPECT_EQ(s.seed, 42u);
    EXPECT_DOUBLE_EQ(s.autoCloseSeconds, 5);
    EXPECT_TRUE(s.rewardAfterClose);
    // One value past the top of its range, one below the bottom, one that is no number and one
    // unknown name; each returns false.
    EXPECT_FALSE(AdNetworkSettings::apply("fill", "1.5", s, error));
    EXPECT_FALSE(AdNetworkSettings::apply("latency", "-1", s, error));
    EXPECT_FALSE(AdNetworkSettings::apply("latency", "soon", s, error));
    EXPECT_NE(error.find("latency"), std::string::npos);
    EXPECT_FALSE(AdNetworkSettings::apply("colour", "1", s, error));
    // The rejected values "-1" and "soon" must leave the 2 set earlier untouched.
    EXPECT_DOUBLE_EQ(s.loadLatencySeconds, 2);
}

}  // namespace
}  // namespace douse
