/*
 * Runs NetManager downloads against a local HTTP server inside a small running game. loadUrl
 * starts the transfer on a worker thread, and its result comes back to the callback during a later
 * frame, so each test has to keep calling runtime.frame() while it waits. The tests cover good and
 * failed transfers, the end of the manager with downloads under way, and its survival across scene
 * loads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/AppInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/time/Scheduler.h"
#include "game/services/NetManager.h"
#include "tests/engine/sdk/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace douse;
using douse::test::LoopbackHttpServer;

namespace {

class NetManagerTest : public ::testing::Test {
protected:
    NetManagerTest() {
        runtime.addSystem(&dispatcher);
        runtime.addSystem(&scheduler);
        // Any name yields an empty scene, so the tests can load "Second" or "Third" without
        // content files.
        runtime.scenes().setSceneSource([](const std::string& name) { return std::make_unique<Scene>(name); });
        runtime.scenes().loadSceneNow("First");
    }
    ~NetManagerTest() override {
        // The manager lives in the persistent scene, so that scene is unloaded while the
        // dispatcher and the scheduler are still registered. Only then are the two systems taken
        // out of the runtime.
        runtime.scenes().persistentScene().unload();
        runtime.removeSystem(&scheduler);
        runtime.removeSystem(&dispatcher);
        AppInfo::reset();
    }

    // called tells a download that reported null from one that has not reported at all; text is
    // nullopt in both cases.
    struct Result {
        bool called = false;
        std::optional<std::string> text;
    };

    // Starts a download and runs frames until it finishes (the worker runs in real time).
    Result load(const std::string& url) {
        // Shared with the callback, so the result stays valid even if the loop below gives up and
        // load() returns before the download ends.
        auto result = std::make_shared<Result>();
        NetManager::loadUrl(url, [result](std::optional<std::string> text) {
            result->called = true;
            result->text = std::move(text);
        });
        EXPECT_FALSE(result->called) << "finish comes in a later frame";
        // At most 1000 rounds of 2 ms, so at least two seconds, before the test fails instead of
        // hanging. The sleep gives the worker real time, and the frame delivers what it has
        // finished.
        for (int i = 0; i < 1000 && !result->called; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runtime.frame(1.0 / 60);
        }
        EXPECT_TRUE(result->called) << url;
        return *result;
    }

    // Members are destroyed in reverse order, so the runtime goes last. The destructor body has
    // already removed both systems from it by then.
    Runtime runtime;
    MainThreadDispatcher dispatcher;
    Scheduler scheduler;
    LoopbackHttpServer server;
};

TEST_F(NetManagerTest, DownloadsTextOrReportsNull) {
    server.route("/len", LoopbackHttpServer::plain("{\"a\": 1}"));
    // Two chunks of 3 and 2 bytes, "abc" and "de", and a chunk of size 0 that ends the body: the
    // sizes must not show up in the text, which is "abcde".
    server.route("/chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n");
    EXPECT_EQ(load(server.url("/len")).text, std::optional<std::string>("{\"a\": 1}"));
    EXPECT_EQ(load(server.url("/chunked")).text, std::optional<std::string>("abcde"));

    test::LogCapture log;
    EXPECT_EQ(load(server.url("/missing")).text, std::nullopt);
    EXPECT_TRUE(log.has(LogLevel::Error, "HTTP status 404"));
    const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/x";
    EXPECT_EQ(load(refused).text, std::nullopt);
    EXPECT_TRUE(log.has(LogLevel::Error, "download of " + refused + " failed: cannot connect"));
    // https is spoken; a server whose certificate nobody vouches for is refused.
    LoopbackHttpServer secure(test::TestCertificate::make("IP:127.0.0.1"));
    secure.route("/secret", LoopbackHttpServer::plain("not for you"));
    EXPECT_EQ(load(secure.url("/secret")).text, std::nullopt);
    EXPECT_TRUE(log.has(LogLevel::Error, "download of " + secure.url("/secret") + " failed: certificate refused"));
    // No request arrived, so the transfer was broken off at the certificate, before the path was
    // sent.
    EXPECT_TRUE(secure.requests().empty());
}

TEST_F(NetManagerTest, DownloadsEndWithTheManagerAndNeverCallBackAfterIt) {
    server.route("/silent", "", true);
    bool called = false;
    NetManager::loadUrl(server.url("/silent"), [&](std::optional<std::string>) { called = true; });
    NetManager::loadUrl(server.url("/silent"), [&](std::optional<std::string>) { called = true; });
    // Waits until a request has reached the server, so that the manager is destroyed during a real
    // transfer and not before one has begun.
    while (server.requests().empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runtime.frame(1.0 / 60);
    }
    // Destroying the manager cancels its transfers and waits for their threads, so nothing is
    // left to write into a freed routine or post to a freed dispatcher.
    GameObject::destroy(NetManager::Instance()->gameObject());
    runtime.frame(1.0 / 60);
    // Further frames in which a late callback would show itself by setting called.
    for (int i = 0; i < 5; ++i) runtime.frame(1.0 / 60);
    EXPECT_FALSE(called);
    EXPECT_EQ(GameObject::find("NetManager"), nullptr);
}

TEST_F(NetManagerTest, OfflineDownloadsFailWithoutTouchingTheNetwork) {
    server.route("/len", LoopbackHttpServer::plain("text"));
    AppInfo::setNetworkReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(load(server.url("/len")).text, std::nullopt);
    // The route exists and would answer, so an empty request list shows that the reachability
    // check came first.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetManagerTest, ANullFinishIsRefused) {
    test::LogCapture log;
    NetManager::loadUrl(server.url("/len"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "finish must not be null"));
    // The call is refused at once; the frames make sure that no request was merely put off.
    for (int i = 0; i < 5; ++i) runtime.frame(1.0 / 60);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetManagerTest, LivesOnOnePersistentObjectAcrossSceneLoads) {
    NetManager* manager = NetManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "NetManager");
    EXPECT_EQ(manager->gameObject()->scene(), &runtime.scenes().persistentScene());
    runtime.scenes().loadScene("Second");
    // loadScene() takes effect in the frame that follows, unlike loadSceneNow() in the fixture.
    runtime.frame(1.0 / 60);
    EXPECT_EQ(runtime.scenes().activeSceneName(), "Second");
    EXPECT_EQ(NetManager::Instance(), manager);
    EXPECT_EQ(GameObject::find("NetManager"), manager->gameObject());
    // A download started before a scene change still finishes after it.
    server.route("/len", LoopbackHttpServer::plain("kept"));
    // Stays empty until the text arrives. A failed download would leave it empty too, and the loop
    // would then run out and the last check fail.
    auto text = std::make_shared<std::optional<std::string>>();
    NetManager::loadUrl(server.url("/len"), [text](std::optional<std::string> t) { *text = std::move(t); });
    // Requested before any frame has run, so the scene changes while the download is still waiting
    // to be delivered.
    runtime.scenes().loadScene("Third");
    for (int i = 0; i < 1000 && !*text; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        runtime.frame(1.0 / 60);
    }
    EXPECT_EQ(*text, std::optional<std::string>("kept"));
}

}  // namespace
