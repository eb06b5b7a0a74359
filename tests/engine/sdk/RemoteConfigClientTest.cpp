/*
 * Tests the two steps by which RemoteConfigClient takes on values: fetchAsync() loads them on a
 * worker, and activate() makes them what getString() returns. Results come back through
 * MainThreadDispatcher, a system of Runtime, so with the fixture a callback arrives only while
 * frames run. The values come from remote_config.json in the data directory or, once a source link
 * is set, from a loopback server. The client is process-wide state, so the fixture resets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "tests/engine/sdk/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

class RemoteConfigClientTest : public ::testing::Test {
protected:
    RemoteConfigClientTest() {
        // A fresh directory for each test also means that no cache file is inherited from an
        // earlier one.
        AppInfo::setDataDirectory(dir.path());
        runtime.addSystem(&dispatcher);
        RemoteConfigClient::reset();
    }
    ~RemoteConfigClientTest() override {
        // Workers must finish first, since one still running could deliver to a dispatcher already
        // removed or disturb the state being reset.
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
        // Gives the worker at least 2 seconds (400 rounds of 5 ms) but stops at the first result,
        // so a passing test waits little.
        for (int i = 0; i < 400 && !result; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The dispatcher hands over waiting results during a frame; without this call the
            // callback would never come.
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
    // Fetched but not yet activated, so the value still reads as empty.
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
    // Activation replaces the whole set rather than merging: the name is absent from the second
    // file, so its old value is gone.
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_name"), "");
}

TEST_F(RemoteConfigClientTest, BadOrMissingFilesFailAndActivateNothing) {
    // Empty text, no JSON, an array, a bare string and a cut-off object: only a complete JSON
    // object counts as a config.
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
    // One wrongly typed value does not fail the fetch; its key is left out and reads as empty,
    // while the text value beside it is kept.
    writeService(R"({"recommend_app_switch": true, "recommend_app_name": "Name", "n": 3})");
    test::LogCapture log;
    EXPECT_EQ(fetch(), std::optional<bool>(true));
    EXPECT_TRUE(log.has(LogLevel::Error, "'recommend_app_switch' is not a string"));
    EXPECT_TRUE(RemoteConfigClient::activate());
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "");
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_name"), "Name");
}

TEST_F(RemoteConfigClientTest, FetchesFromTheConfiguredLinkAndKeepsWhatItFetchedAcrossRuns) {
    test::LoopbackHttpServer server;
    server.route("/config.json", test::LoopbackHttpServer::plain(R"({"recommend_app_switch": "on"})"));
    // The file holds a different value, so reading "on" below proves that the link takes
    // precedence over it.
    writeService(R"({"recommend_app_switch": "from the file"})");
    for (const char* refused : {"ftp://127.0.0.1/config.json", "config.json", "http://a b/"})
        EXPECT_FALSE(RemoteConfigClient::setSourceUrl(refused)) << refused;
    // A refused link leaves the source unset.
    EXPECT_EQ(RemoteConfigClient::sourceUrl(), "");
    ASSERT_TRUE(RemoteConfigClient::setSourceUrl(server.url("/config.json")));
    EXPECT_EQ(fetch(), std::optional<bool>(true));
    EXPECT_TRUE(RemoteConfigClient::activate());
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "on");

    // The next run starts with the values it had, and a fetch it did not activate waits for it.
    server.route("/config.json", test::LoopbackHttpServer::plain(R"({"recommend_app_switch": "off"})"));
    EXPECT_EQ(fetch(), std::optional<bool>(true));
    // Stands for a restart: what was in memory is dropped, and the cache on disk brings back "on"
    // as active and "off" as fetched.
    RemoteConfigClient::reset();
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "on");
    EXPECT_TRUE(RemoteConfigClient::activate());
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "off");

    // Offline, the link is not tried; a failed fetch keeps what the cache holds.
    ASSERT_TRUE(RemoteConfigClient::setSourceUrl(server.url("/config.json")));
    // Comparing the count before and after shows that no request went out, not merely that the
    // fetch failed.
    const size_t asked = server.requests().size();
    AppInfo::setNetworkReachability(NetworkReachability::NotReachable);
    test::LogCapture log;
    EXPECT_EQ(fetch(), std::optional<bool>(false));
    EXPECT_TRUE(log.has(LogLevel::Error, "the network is not reachable"));
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_EQ(RemoteConfigClient::getString("recommend_app_switch"), "off");
}

TEST_F(RemoteConfigClientTest, ABrokenCacheIsReportedAndIgnored) {
    // The second text is valid JSON, but "active" is an array and "a" is a number, which leaves
    // only "b" under "fetched" usable.
    for (const char* text : {"nonsense", R"({"active": [1], "fetched": {"a": 1, "b": "x"}})"}) {
        // Makes the next getString() read the cache file again instead of answering from memory.
        RemoteConfigClient::reset();
        Files::writeAllText(RemoteConfigClient::cachePath(), text);
        test::LogCapture log;
        EXPECT_EQ(RemoteConfigClient::getString("a"), "") << text;
        EXPECT_TRUE(log.has(LogLevel::Error, RemoteConfigClient::kCacheFileName)) << text;
    }
    // Works on what the second text left behind: "b" was waiting as fetched and becomes current
    // here.
    EXPECT_TRUE(RemoteConfigClient::activate()) << "the good part of the cache is kept";
    EXPECT_EQ(RemoteConfigClient::getString("b"), "x");
}

TEST_F(RemoteConfigClientTest, AResultForADispatcherThatIsGoneIsDropped) {
    // The answer trickles in, so the worker is still downloading when the dispatcher goes.
    test::LoopbackHttpServer server;
    // The answer is 95 bytes long, 65 of head and 30 of body, so at 5 ms a byte it takes almost
    // half a second.
    server.route("/slow.json", test::LoopbackHttpServer::Route{
                                   test::LoopbackHttpServer::plain(R"({"recommend_app_switch": "on"})"), false, 5});
    ASSERT_TRUE(RemoteConfigClient::setSourceUrl(server.url("/slow.json")));
    bool called = false;
    {
        // The fetch belongs to the dispatcher that is current when it starts, and this one ends
        // with the block while the fixture's own lives on.
        MainThreadDispatcher shortLived;
        RemoteConfigClient::fetchAsync([&](bool) { called = true; });
        while (server.requests().empty()) std::this_thread::yield();
    }
    test::LogCapture log;
    // The drop is logged by the time the worker has ended, so the check has to wait for it.
    RemoteConfigClient::waitForWorkers();
    EXPECT_TRUE(log.has(LogLevel::Error, "remote config fetch dropped: the main-thread dispatcher is gone"));
    // Runs the fixture's dispatcher to show that the result was not handed to it instead.
    runtime.frame(1.0 / 60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(RemoteConfigClient::activate());
}

// Uses no fixture, because the fixture's dispatcher member would make an instance exist.
TEST(RemoteConfigClientNoDispatcher, FailsAtOnce) {
    ASSERT_EQ(MainThreadDispatcher::instance(), nullptr);
    test::LogCapture log;
    std::optional<bool> result;
    RemoteConfigClient::fetchAsync([&](bool ok) { result = ok; });
    // No frame has run, so the callback must have been called inside fetchAsync() itself; with no
    // dispatcher there is nothing to deliver it later.
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(log.has(LogLevel::Error, "dispatcher"));
}

}  // namespace
