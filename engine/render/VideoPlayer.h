#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace douse {

// Stands in for a video: it keeps the play state of its url but decodes nothing. It draws a
// still image (a sprite) over its rectangle, or, without one, a dark placeholder with a play
// triangle while stopped. The rectangle is size world units centred on the object, turned and
// scaled with it. With a duration, playback ends by itself after that many real seconds.
class VideoPlayer : public Renderer, public AlphaTarget {
public:
    std::string url;
    std::string imagePath;  // sprite resource path of the still image
    SpritePtr image;        // set directly, or resolved from imagePath by the sprite loader
    Vec2 size{1.0f, 1.0f};  // world units
    Color color = Color::white();
    bool playOnAwake = false;
    float duration = 0.0f;  // real seconds; 0: plays until stop()
    std::function<void()> onFinished;  // when a duration runs out

    // How imagePath becomes a sprite; wired by whoever owns sprite loading.
    static void setSpriteLoader(std::function<SpritePtr(const std::string&)> loader);

    void prepare();
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return prepared_; }
    double time() const { return time_; }  // real seconds since play

    float alpha() const override { return color.a; }
    void setAlpha(float alpha) override { color.a = alpha; }

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void draw(DrawList& list, const WorldToPixels& view) override;

private:
    const Sprite* resolveImage();
    void drawImage(DrawList& list, const WorldToPixels& view, const Sprite& sprite);
    void drawPlaceholder(DrawList& list, const WorldToPixels& view);
    DrawItem& addItem(DrawList& list, const Texture* texture) const;

    bool playing_ = false;
    bool prepared_ = false;
    double time_ = 0.0;
    std::string resolvedPath_;
};

}  // namespace douse
