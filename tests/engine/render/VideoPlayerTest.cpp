/*
 * Runs a VideoPlayer in a headless Runtime by steps of exactly 1/60 s and checks which picture it
 * shows, when it uploads that picture, how it fails and what it draws. The clip's pictures last
 * 0.1 s, so six game frames move the player on by one picture and sixty take it through the clip.
 * The fixture sets static state (resource root, waiting mode) before a test body runs, and its
 * destructor clears what later tests must not inherit. A test builds a player, calls play, steps
 * frames and then reads frame() or calls texture(), which is where a picture reaches the backend.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Resources.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/sdk/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

using namespace douse;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kClip = "video/clip-64x48-10f.mp4";  // ten pictures at 10 a second

class VideoPlayerTest : public ::testing::Test {
protected:
    // Waiting mode makes play return with the first picture ready, so the picture numbers below do
    // not depend on how fast the decoder is. Both settings are static and must be in place before
    // a test calls play.
    VideoPlayerTest() {
        Resources::setRoot(DOUSE_TEST_FIXTURES);
        VideoPlayer::setWaitsForFrames(true);
    }
    // The test body's locals are already gone here. The sprite loader of the drawing test captures
    // a local sprite by reference, so it has to be dropped before another test's player could call
    // it.
    ~VideoPlayerTest() override {
        VideoPlayer::setWaitsForFrames(false);
        VideoPlayer::setSpriteLoader({});
        AppInfo::reset();
    }

    // The caller gets the player before play has run, so it can add callbacks that fire inside
    // play. Failures of all players made here land in the same errors vector; a test that makes
    // several clears it in between.
    VideoPlayer* makePlayer(const std::string& url, bool loop = true) {
        auto* v = GameObject::create("video")->addComponent<VideoPlayer>();
        v->url = url;
        v->isLooping = loop;
        v->onError = [this](const std::string& why) { errors.push_back(why); };
        return v;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.frame(kFrame);
    }

    Runtime runtime;
    std::vector<std::string> errors;
    // Puts the world origin at pixel (540, 960) with 100 pixels to a unit and y turned downwards:
    // world (-1, 1) becomes (440, 860).
    WorldToPixels view{{0, 0}, 100.0f, {540, 960}};
};

// The picture shown is the one of the player's clock, which game frames alone move on; the
// clip loops with its numbers counted on, and the second pass shows the same pictures.
TEST_F(VideoPlayerTest, ShowsThePictureOfItsClockAndLoops) {
    VideoPlayer* v = makePlayer(kClip);
    int prepared = 0;
    v->onPrepared = [&] { ++prepared; };
    v->play();
    ASSERT_TRUE(v->isPrepared());  // headless: ready when play returns
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(v->frame(), 0);
    EXPECT_EQ(v->width(), 64);
    EXPECT_EQ(v->height(), 48);

    RecordingBackend backend;
    // Without this the backend has no pixels to hand back for the comparison of the first and the
    // fourth pass.
    backend.keepTexturePixels = true;
    v->texture(backend);
    const std::vector<uint8_t> firstPicture = backend.texturePixels("video:video/clip-64x48-10f.mp4");
    ASSERT_EQ(firstPicture.size(), 64u * 48u * 4u);

    // Picture = whole tenths of a second played: 5 frames are 0.083 s, still picture 0, and 6 are
    // 0.1 s, picture 1. After 60 frames the number goes on to 10 instead of falling back to 0.
    struct Step {
        int framesBefore;  // game frames played in all
        int64_t picture;
    } steps[] = {{5, 0}, {6, 1}, {30, 5}, {59, 9}, {60, 10}, {66, 11}, {150, 25}};
    int played = 0;
    for (const Step& s : steps) {
        frames(s.framesBefore - played);
        played = s.framesBefore;
        EXPECT_EQ(v->frame(), s.picture) << "after " << s.framesBefore << " frames";
    }
    frames(60 - 150 % 60);  // to 180 frames: the start of the fourth pass
    EXPECT_EQ(v->frame(), 30);
    // Picture 30 is picture 0 of the clip again (30 = 3 * 10). The backend still holds the old
    // upload until texture() is called, so the call must come before the comparison.
    v->texture(backend);
    EXPECT_EQ(backend.texturePixels("video:video/clip-64x48-10f.mp4"), firstPicture);
    EXPECT_TRUE(v->isPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, StandsStillWhilePausedOrInTheBackground) {
    VideoPlayer* v = makePlayer(kClip);
    v->play();
    frames(12);
    ASSERT_EQ(v->frame(), 2);
    runtime.setApplicationPaused(true);
    // Thirty frames would be five pictures if the clock ran on in the background. The six frames
    // after resuming give exactly one more picture, so the time away is not caught up either.
    frames(30);
    EXPECT_EQ(v->frame(), 2);
    runtime.setApplicationPaused(false);
    frames(6);
    EXPECT_EQ(v->frame(), 3);
    v->pause();
    frames(30);
    EXPECT_EQ(v->frame(), 3);
    v->play();  // goes on from where it stood
    frames(6);
    EXPECT_EQ(v->frame(), 4);
}

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopEndsOnItsLastPicture) {
    VideoPlayer* v = makePlayer(kClip, false);
    int finished = 0;
    v->onFinished = [&] { ++finished; };
    v->play();
    // Two seconds, twice the clip's length: enough to show that the end is reported once and that
    // the number stays at 9 rather than counting on to 10.
    frames(120);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(v->frame(), 9);
}

// A picture is uploaded once, into the same texture, and only when it is another one.
TEST_F(VideoPlayerTest, UploadsEachNewPictureIntoOneTexture) {
    VideoPlayer* v = makePlayer(kClip);
    RecordingBackend backend;
    EXPECT_EQ(v->texture(backend), nullptr);  // nothing before play
    v->play();
    const Texture* texture = v->texture(backend);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 64);
    // Three frames are 0.05 s, half a picture; the next three complete the 0.1 s and bring picture
    // 1. The first picture came with the texture's creation, so one update is counted after that.
    frames(3);  // still the first picture
    EXPECT_EQ(v->texture(backend), texture);
    EXPECT_EQ(backend.texturesUpdated(), 0);
    frames(3);
    const uint64_t version = v->pictureVersion();
    EXPECT_EQ(v->texture(backend), texture);
    EXPECT_EQ(backend.texturesCreated(), 1);
    EXPECT_EQ(backend.texturesUpdated(), 1);
    EXPECT_EQ(texture->version, 1u);
    // Asking twice in the same frame must not upload again: the picture is unchanged, and so is
    // its version.
    v->texture(backend);
    EXPECT_EQ(backend.texturesUpdated(), 1);
    EXPECT_EQ(v->pictureVersion(), version);
}

TEST_F(VideoPlayerTest, PlaysAClipFromAWebLink) {
    test::LoopbackHttpServer server;
    const std::string clip = test::readFile(std::string(DOUSE_TEST_FIXTURES) + "/" + kClip);
    server.route("/promo.mp4", test::LoopbackHttpServer::plain(clip, "200 OK"));
    VideoPlayer* v = makePlayer(server.url("/promo.mp4"));
    // In waiting mode the download also finishes inside play, so the player can be checked right
    // away.
    v->play();
    ASSERT_TRUE(v->isPrepared()) << (errors.empty() ? "" : errors[0]);
    frames(30);
    EXPECT_EQ(v->frame(), 5);
}

// Whatever is wrong with the source, the player reports it once, logs it and plays nothing.
TEST_F(VideoPlayerTest, ABrokenOrUnreachableClipFailsWithALogLine) {
    test::TempDir dir("video-bad");
    test::LoopbackHttpServer server;
    server.route("/broken.mp4", test::LoopbackHttpServer::plain("<html>moved</html>"));
    const std::string clip = test::readFile(std::string(DOUSE_TEST_FIXTURES) + "/" + kClip);
    // The stream is a temporary and closes at the end of this statement, so the 80 bytes are on
    // disk before a player opens the file.
    std::ofstream(dir / "cut.mp4", std::ios::binary) << clip.substr(0, 80);
    Resources::setRoot(dir.path());
    const std::string missing = server.url("/missing.mp4");
    struct Case {
        std::string url;
        std::string reason;
    } cases[] = {
        {"", "no url to play"},
        {"nothing/here.mp4", "no such file"},
        {"../video/clip-64x48-10f.mp4", "must stay inside the resource folder"},
        {"/etc/hostname", "must stay inside the resource folder"},
        {"file:///etc/hostname", "only http:// and https:// links"},
        {"cut.mp4", "has no picture track we can decode"},
        {missing, "download failed"},
        {server.url("/broken.mp4"), "not a clip we can play"},
        {"http://127.0.0.1:1/promo.mp4", "download failed"},
    };
    // Errors and log are fresh for each case, so a reason left by an earlier one cannot pass for
    // this one's. The two frames after play would bring out a second report if the player tried
    // again.
    for (const Case& c : cases) {
        errors.clear();
        test::LogCapture log;
        VideoPlayer* v = makePlayer(c.url);
        v->play();
        frames(2);
        EXPECT_FALSE(v->isPlaying()) << c.url;
        EXPECT_FALSE(v->isPrepared()) << c.url;
        EXPECT_TRUE(v->hasFailed()) << c.url;
        // Stops the test on a mismatch because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.url;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.url << ": " << errors[0];
        EXPECT_TRUE(log.has(LogLevel::Error, c.reason)) << c.url;
        EXPECT_EQ(v->frame(), -1);
    }
    // The server has no route for this link either, so the expected reason tells a refusal for
    // lack of network from a failed download.
    AppInfo::setNetworkReachability(NetworkReachability::NotReachable);
    errors.clear();
    makePlayer(server.url("/promo.mp4"))->play();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the network is not reachable"), std::string::npos);
}

// Without waiting (a window), the frame never blocks: the first picture shows once decoded.
TEST_F(VideoPlayerTest, WithoutWaitingThePictureComesInALaterFrame) {
    VideoPlayer::setWaitsForFrames(false);
    VideoPlayer* v = makePlayer(kClip);
    v->play();
    // Gives the decoder up to 500 * 5 ms of sleep, 2.5 s, while frames keep running so the player
    // can take over a finished picture. How many frames that takes varies, hence only a lower
    // bound on the picture number.
    for (int i = 0; i < 500 && !v->isPrepared(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        runtime.frame(kFrame);
    }
    EXPECT_TRUE(v->isPrepared());
    EXPECT_GE(v->frame(), 0);
}

TEST_F(VideoPlayerTest, DrawsInTheWorldOrLeavesItToACanvas) {
    GameObject* go = GameObject::create("video");
    go->transform().setLocalPosition({1, 2});
    auto* v = go->addComponent<VideoPlayer>();
    v->size = {4, 2};
    v->sortingOrder = 7;

    // Nothing has been played and no image is set, so draw falls back to the placeholder: 6
    // indices for the rectangle and 3 for the triangle. A 4x2 rectangle centred on (1, 2) spans
    // (-1, 1) to (3, 3).
    DrawList list;
    v->draw(list, view);
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& placeholder = list.items()[0];
    EXPECT_EQ(placeholder.texture, nullptr);
    EXPECT_EQ(placeholder.order.sortingOrder, 7);
    EXPECT_EQ(placeholder.indices.size(), 9u);  // rectangle and play triangle
    EXPECT_EQ(placeholder.vertices[0].position, Vec2(540 - 100, 960 - 100));  // bottom left (-1, 1)
    EXPECT_EQ(placeholder.vertices[2].position, Vec2(540 + 300, 960 - 300));  // top right (3, 3)

    auto texture = std::make_shared<Texture>(Texture{1, 200, 100, "still"});
    // The sprite is the right half of the 200x100 texture and 50 pixels high: u runs from 100/200
    // to 200/200. With v growing downwards, the bottom edge is at 50/100 and the top at 0.
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->x = 100;
    sprite->width = 100;
    sprite->height = 50;
    VideoPlayer::setSpriteLoader([&](const std::string& path) { return path == "Art/still" ? sprite : nullptr; });
    v->imagePath = "Art/still";
    v->setAlpha(0.5f);
    list.clear();
    v->draw(list, view);
    const DrawItem& still = list.items()[0];
    EXPECT_EQ(still.texture, texture.get());
    EXPECT_EQ(still.vertices[0].uv, Vec2(0.5f, 0.5f));  // bottom left of the sprite's rect
    EXPECT_EQ(still.vertices[2].uv, Vec2(1.0f, 0.0f));  // top right
    EXPECT_FLOAT_EQ(still.vertices[0].color.a, 0.5f);

    // In this mode draw must add nothing, or the picture would appear in the world as well as on
    // the canvas that shows its texture.
    v->renderMode = VideoPlayer::RenderMode::Texture;
    list.clear();
    v->draw(list, view);
    EXPECT_TRUE(list.items().empty());
}

}  // namespace
