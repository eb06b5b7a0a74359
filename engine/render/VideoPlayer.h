#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace douse {

class VideoStream;

// Plays a video clip from url: an http:// or https:// link, or a resource path ("Video/promo.mp4").
// The clip is fetched and decoded on a thread of its own (VideoStream); each frame the player
// moves its clock on by the frame's real time and shows the picture of that moment, uploaded on
// the main thread. The clock stands still while paused and while the game is in the background.
// No sound is played: the clip's sound track is never decoded.
//
// Headless runs wait for the picture of each moment (setWaitsForFrames), so the same frames show
// the same pictures on every run; otherwise a picture not decoded yet leaves the last one up, and
// the frame never waits.
//
// renderMode World draws the picture over a rectangle of size world units centred on the object
// (a still sprite, or a dark placeholder with a play triangle, until the first picture); Texture
// draws nothing itself and hands the picture to a VideoImage on a canvas.
class VideoPlayer : public Renderer, public AlphaTarget {
public:
    enum class RenderMode { World, Texture };

    std::string url;
    bool isLooping = false;
    bool playOnAwake = false;
    RenderMode renderMode = RenderMode::World;
    std::string imagePath;  // sprite resource path of the still shown before the first picture
    SpritePtr image;        // set directly, or resolved from imagePath by the sprite loader
    Vec2 size{1.0f, 1.0f};  // world units
    Color color = Color::white();

    std::function<void()> onPrepared;                    // the first picture is ready
    std::function<void(const std::string&)> onError;     // the clip cannot be played (also logged)
    std::function<void()> onFinished;                    // a clip that does not loop was shown to its end

    VideoPlayer();
    ~VideoPlayer() override;

    // How imagePath becomes a sprite; wired by whoever owns sprite loading.
    static void setSpriteLoader(std::function<SpritePtr(const std::string&)> loader);
    // Headless runs: wait for the picture each moment needs (see above). Off by default.
    static void setWaitsForFrames(bool wait);
    static bool waitsForFrames();

    // Starts fetching and decoding url (play() does it too). Waiting for frames, it returns once
    // the first picture is ready or the clip failed.
    void prepare();
    void play();
    void pause();
    // Stops and forgets the clip; the next play() starts it from the beginning.
    void stop();

    bool isPlaying() const { return playing_; }
    // The first picture is ready.
    bool isPrepared() const { return prepared_; }
    bool hasFailed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Seconds of the clip shown so far (loops counted on), pauses excluded.
    double time() const { return clock_; }
    // The number of the picture shown, counted on over loops; -1 before the first.
    int64_t frame() const;
    int width() const;
    int height() const;

    // The picture shown as a texture of backend, uploaded there first if it is new; null before
    // the first picture. Main thread (where drawing happens).
    const Texture* texture(RenderBackend& backend);
    // Rises each time another picture is ready to be shown: the screen has changed.
    uint64_t pictureVersion() const { return pictureVersion_; }

    float alpha() const override { return color.a; }
    void setAlpha(float alpha) override { color.a = alpha; }

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void draw(DrawList& list, const WorldToPixels& view) override;

private:
    void pollStream();
    void fail(const std::string& why);
    const Sprite* resolveImage();
    void drawQuad(DrawList& list, const WorldToPixels& view, const Texture& texture, Vec2 uvMin, Vec2 uvMax);
    void drawPlaceholder(DrawList& list, const WorldToPixels& view);
    DrawItem& addItem(DrawList& list, const Texture* texture) const;
    std::string describe() const;

    std::unique_ptr<VideoStream> stream_;
    std::string streamUrl_;
    bool playing_ = false;
    bool prepared_ = false;
    bool inBackground_ = false;
    double clock_ = 0.0;
    std::string error_;
    uint64_t pictureVersion_ = 0;
    uint64_t uploadedVersion_ = 0;
    RenderBackend* uploadedTo_ = nullptr;
    TexturePtr texture_;
    std::string resolvedPath_;
};

}  // namespace douse
