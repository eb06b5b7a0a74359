#include "engine/render/VideoPlayer.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {
namespace {

std::function<SpritePtr(const std::string&)>& spriteLoader() {
    static std::function<SpritePtr(const std::string&)> loader;
    return loader;
}

constexpr Color kPlaceholderColor{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Color kTriangleColor{0.9f, 0.9f, 0.9f, 1.0f};

}  // namespace

void VideoPlayer::setSpriteLoader(std::function<SpritePtr(const std::string&)> loader) {
    spriteLoader() = std::move(loader);
}

void VideoPlayer::prepare() {
    if (url.empty())
        Log::warning("VideoPlayer on " + (gameObject() ? gameObject()->path() : std::string("?")) + " has no url");
    prepared_ = true;
}

void VideoPlayer::play() {
    if (!prepared_) prepare();
    playing_ = true;
    time_ = 0.0;
}

void VideoPlayer::stop() {
    playing_ = false;
    prepared_ = false;
    time_ = 0.0;
}

void VideoPlayer::onEnable() {
    if (playOnAwake) play();
}

void VideoPlayer::update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime();
    if (duration > 0.0f && time_ >= duration) {
        playing_ = false;
        if (onFinished) onFinished();
    }
}

void VideoPlayer::onDisable() { stop(); }

const Sprite* VideoPlayer::resolveImage() {
    if (!imagePath.empty() && imagePath != resolvedPath_ && spriteLoader()) {
        resolvedPath_ = imagePath;
        image = spriteLoader()(imagePath);
    }
    return image && image->texture ? image.get() : nullptr;
}

DrawItem& VideoPlayer::addItem(DrawList& list, const Texture* texture) const {
    DrawItem& item = list.add(DrawOrder{0, sortingOrder}, texture);
    if (gameObject()) gameObject()->writePath(item.source);
    return item;
}

void VideoPlayer::draw(DrawList& list, const WorldToPixels& view) {
    if (const Sprite* sprite = resolveImage()) drawImage(list, view, *sprite);
    else drawPlaceholder(list, view);
}

void VideoPlayer::drawImage(DrawList& list, const WorldToPixels& view, const Sprite& sprite) {
    const Texture& texture = *sprite.texture;
    float tw = std::max(1, texture.width), th = std::max(1, texture.height);
    float u0 = sprite.x / tw, u1 = (sprite.x + sprite.width) / tw;
    float v0 = sprite.y / th, v1 = (sprite.y + sprite.height) / th;  // v0 is the top edge
    Vec2 h = size * 0.5f;
    DrawItem& item = addItem(list, &texture);
    auto corner = [&](Vec2 local, Vec2 uv) {
        item.vertices.push_back({view.map(transform().transformPoint(local)), color, uv});
    };
    corner({-h.x, -h.y}, {u0, v1});
    corner({h.x, -h.y}, {u1, v1});
    corner({h.x, h.y}, {u1, v0});
    corner({-h.x, h.y}, {u0, v0});
    item.indices = {0, 1, 2, 0, 2, 3};
}

void VideoPlayer::drawPlaceholder(DrawList& list, const WorldToPixels& view) {
    Vec2 h = size * 0.5f;
    DrawItem& item = addItem(list, nullptr);
    auto vertex = [&](Vec2 local, Color c) {
        item.vertices.push_back({view.map(transform().transformPoint(local)), c.withAlpha(c.a * color.a), {}});
    };
    vertex({-h.x, -h.y}, kPlaceholderColor);
    vertex({h.x, -h.y}, kPlaceholderColor);
    vertex({h.x, h.y}, kPlaceholderColor);
    vertex({-h.x, h.y}, kPlaceholderColor);
    item.indices = {0, 1, 2, 0, 2, 3};
    if (!playing_) {
        // A play triangle pointing right, a third of the shorter side tall.
        float s = std::min(size.x, size.y) / 3.0f;
        vertex({-0.4f * s, -0.5f * s}, kTriangleColor);
        vertex({0.6f * s, 0.0f}, kTriangleColor);
        vertex({-0.4f * s, 0.5f * s}, kTriangleColor);
        item.indices.insert(item.indices.end(), {4, 5, 6});
    }
}

}  // namespace douse
