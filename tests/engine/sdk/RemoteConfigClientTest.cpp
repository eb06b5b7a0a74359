#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

class RemoteConfigClientTest : public ::testing::Test {
protected:
    RemoteConfigClientTest() {
        AppInfo::setDataDirectory(dir.path());
        runtime.addSystem(&dispatcher);
        RemoteConfigClient::reset();
    }
    ~RemoteConfigClientTest() override {
        RemoteConfigClient::waitForWorkers();
        runtime.removeSystem(&dispatcher);
        RemoteConfigClient::reset();
        AppInfo::reset();
    }

    void writeService(const std::string& text) { Files::writeAllText(dir / "remote_config.json", text); }

    // Fetches and runs frames until the callback came; its result, or nullopt if it never did.
    std::optional<bool> fetch() {
        std::optional<bool> result;
        RemoteConfigClient::fetchAsync([&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value()) << "the callback must come in a later frame";
        for (int i = 0; i < 400 && !result; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            runtime.frame(1.0 / 60);
        }
        return result;
    }

    test::TempDir dir{"remote-config-client"};
    Runtime runtime;
    MainThreadDispatcher dispatcher;
};

TEST_F(RemoteConfigClientTest, FetchedValuesBecomeCurrentOnlyWhenActivated) {
    writeService(R"({"recommend_app_switch": "on", "recommend_app_name": "Other Game"})");
    EXPECT_FALSE(RemoteConfigClient::activate());
    EXPECT_EQ(fetch(), std::optional<bool>(true));
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "");
    EXPECT_TRUE(RemoteConfigClient::activate());
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "on");
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_name"), "Other Game");
    EXPECT_EQ(RemoteConfigClient::getString("recommend_video_url"), "");
    // Nothing new fetched since: activating again changes nothing and says so.
    EXPECT_FALSE(RemoteConfigClient::activate());

    // A new fetch waits beside the current values until it is activated.
    writeService(R"({"recommend_app_switch": "off"})");
    EXPECT_EQ(fetch(), std::optional<bool>(true));
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "on");
    EXPECT_TRUE(RemoteConfigClient::activate());
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "off");
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_name"), "");
}

TEST_F(RemoteConfigClientTest, BadOrMissingFilesFailAndActivateNothing) {
    for (const char* text : {"", "not json", "[\"on\"]", "\"on\"", "{\"recommend_app_switch\": "}) {
        writeService(text);
        test::LogCapture log;
        EXPECT_EQ(fetch(), std::optional<bool>(false)) << text;
        EXPECT_TRUE(log.has(LogLevel::Error, "remote_config.json")) << text;
        EXPECT_FALSE(RemoteConfigClient::activate()) << text;
    }
    Files::remove(dir / "remote_config.json");
    EXPECT_EQ(fetch(), std::optional<bool>(false));
    EXPECT_FALSE(RemoteConfigClient::activate());
}

TEST_F(RemoteConfigClientTest, NonTextValuesAreSkipped) {
    writeService(R"({"recommend_app_switch": true, "recommend_app_name": "Name", "n": 3})");
    test::LogCapture log;
    EXPECT_EQ(fetch(), std::optional<bool>(true));
    EXPECT_TRUE(log.has(LogLevel::Error, "'recommend_app_switch' is not a string"));
    EXPECT_TRUE(RemoteConfigClient::activate());
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "");
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_name"), "Name");
}

TEST(RemoteConfigClientNoDispatcher, FailsAtOnce) {
    ASSERT_EQ(MainThreadDispatcher::instance(), nullptr);
    test::LogCapture log;
    std::optional<bool> result;
    RemoteConfigClient::fetchAsync([&](bool ok) { result = ok; });
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(log.has(LogLevel::Error, "dispatcher"));
}

}  // namespace
