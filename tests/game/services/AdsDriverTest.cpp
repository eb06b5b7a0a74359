#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The headless game on the home screen of a player with ten passed levels.
class AdsDriverTest : public ::testing::Test {
protected:
    json run(const std::string& script, int frames) {
        fs::path data = dir / ("data" + std::to_string(runs++));
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"version": 1, "entries": {"LevelPassed": {"int": 10}, "DailyRewardClaimCount": {"int": 16}}})";
        std::ofstream(dir / "script.jsonl") << script;
        fs::path dump = dir / "dump.json";
        std::string cmd = std::string("'") + DOUSE_BINARY + "' --headless --scene Home --clock 1700000000 --frames " +
                          std::to_string(frames) + " --script '" + (dir / "script.jsonl").string() + "' --data-dir '" +
                          data.string() + "' --dump-state '" + dump.string() + "' 2>/dev/null";
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(dump);
        return in ? json::parse(in, nullptr, false) : json();
    }
    static bool hasRoot(const json& dump, const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o["name"] == name) return true;
        return false;
    }

    douse::test::TempDir dir{"ads-driver"};
    int runs = 0;
};

TEST_F(AdsDriverTest, ABackgroundStayOfSixtySecondsBringsTheAdBreakAndThenTheInterstitial) {
    for (int away : {59, 60}) {
        const std::string script = "{\"frame\": 60, \"background\": " + std::to_string(away) + "}\n";
        // 0.3 s after the return the ad break opens; a second later the interstitial is up.
        json atBreak = run(script, 100);
        EXPECT_EQ(hasRoot(atBreak, "adBreaker"), away == 60) << away;
        EXPECT_TRUE(atBreak["ads"]["fullScreen"].is_null()) << away;
        json atAd = run(script, 150);
        EXPECT_EQ(atAd["ads"]["fullScreen"] == "interstitial", away == 60) << away;
        EXPECT_EQ(atAd["ads"]["banner"], away != 60) << away;  // the ad hides the banner
    }
}

TEST_F(AdsDriverTest, TheCloseButtonEndsTheInterstitialAndTheGameGoesOn) {
    // Up at frame ~138, closable 3 s later; the tap lands on the close button.
    json after = run("{\"frame\": 60, \"background\": 60}\n{\"frame\": 330, \"tap\": [980, 110]}\n", 340);
    EXPECT_TRUE(after["ads"]["fullScreen"].is_null());
    EXPECT_FALSE(hasRoot(after, "shop"));  // the tap did not reach the coin button under the ad
    EXPECT_FLOAT_EQ(after["timeScale"].get<float>(), 1.0f);
}

}  // namespace
