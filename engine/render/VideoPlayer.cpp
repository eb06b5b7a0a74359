/*
 * Plays one clip through a background stream and draws its current picture. prepare() creates the
 * stream; update() moves the clock and polls, which picks the picture due and turns the stream's
 * states into the prepared, finished and error callbacks. Drawing reads that picture through
 * texture(), which uploads again only when the picture version, the backend or the held texture
 * calls for it. Failures go through fail(), which resets the player before recording the reason.
 * The sprite loader and the waiting switch are shared by all players.
 */
#include "engine/render/VideoPlayer.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VideoStream.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace douse {
namespace {

std::function<SpritePtr(const std::string&)>& spriteLoader() {
    static std::function<SpritePtr(const std::string&)> loader;
    return loader;
}

bool& waitForFrames() {
    static bool wait = false;
    return wait;
}

// A long hitch (a window dragged, a debugger) slows the clip down instead of skipping it.
constexpr double kLongestStepSeconds = 0.1;

constexpr Color kPlaceholderColor{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Color kTriangleColor{0.9f, 0.9f, 0.9f, 1.0f};

}  // namespace

VideoPlayer::VideoPlayer() = default;
// Defined here because destroying the unique_ptr member needs the full VideoStream type, which the
// header only declares.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setSpriteLoader(std::function<SpritePtr(const std::string&)> loader) {
    spriteLoader() = std::move(loader);
}

void VideoPlayer::setWaitsForFrames(bool wait) { waitForFrames() = wait; }
bool VideoPlayer::waitsForFrames() { return waitForFrames(); }

std::string VideoPlayer::describe() const {
    return "VideoPlayer on " + (gameObject() ? gameObject()->path() : std::string("?"));
}

void VideoPlayer::prepare() {
    // url is a public field that can change at any time, so it is compared with the one the stream
    // was made from. When they match, play() after pause() keeps both stream and clock; a
    // different url starts over at 0.
    if (stream_ && streamUrl_ == url) return;
    stream_.reset();
    prepared_ = false;
    error_.clear();
    clock_ = 0.0;
    if (url.empty()) {
        fail("no url to play");
        return;
    }
    streamUrl_ = url;
    // The stream receives isLooping once, here, so a later change takes effect only with the next
    // stream.
    stream_ = std::make_unique<VideoStream>(url, isLooping);
    if (waitsForFrames()) pollStream();
}

void VideoPlayer::play() {
    prepare();
    playing_ = !hasFailed();
}

void VideoPlayer::pause() { playing_ = false; }

// Leaves error_ alone, so hasFailed() stays true after a failure has stopped the player; the next
// prepare() clears it.
void VideoPlayer::stop() {
    playing_ = false;
    prepared_ = false;
    clock_ = 0.0;
    stream_.reset();
    streamUrl_.clear();
    texture_.reset();
    uploadedTo_ = nullptr;
}

int64_t VideoPlayer::frame() const {
    const VideoFrame* picture = stream_ ? stream_->current() : nullptr;
    return picture ? picture->index : -1;
}

int VideoPlayer::width() const {
    const VideoFrame* picture = stream_ ? stream_->current() : nullptr;
    return picture ? picture->width : 0;
}

int VideoPlayer::height() const {
    const VideoFrame* picture = stream_ ? stream_->current() : nullptr;
    return picture ? picture->height : 0;
}

void VideoPlayer::fail(const std::string& why) {
    // Everything is reset and error_ is set before onError runs, so the callback sees the final
    // state and its own calls are not undone afterwards.
    stop();
    error_ = why;
    Log::error(describe() + ": " + Log::printable(why));
    if (onError) onError(why);
}

// Takes the picture of the clock's moment, and reports what the stream has come to.
void VideoPlayer::pollStream() {
    if (!stream_) return;
    // Passing several pictures in one step raises the version by one, since only the last of them
    // is shown.
    if (stream_->advanceTo(clock_, waitsForFrames())) ++pictureVersion_;
    if (!prepared_ && stream_->current()) {
        prepared_ = true;
        if (onPrepared) onPrepared();
        if (!stream_) return;  // the callback stopped us
    }
    if (stream_->status() == VideoStream::Status::Failed) {
        // error() returns a copy, so the text survives fail() destroying the stream.
        fail(stream_->error());
        return;
    }
    if (playing_ && stream_->finished()) {
        playing_ = false;
        if (onFinished) onFinished();
    }
}

void VideoPlayer::onEnable() {
    if (playOnAwake) play();
}

// Polls even while the clock stands still, so a clip that was only prepared still reports its
// first picture or its failure.
void VideoPlayer::update() {
    if (!stream_) return;
    // Requiring prepared_ keeps download and opening time off the clock. After that, a frame of
    // 0.25 s adds only 0.1 s.
    if (playing_ && prepared_ && !inBackground_)
        clock_ += std::min<double>(Time::unscaledDeltaTime(), kLongestStepSeconds);
    pollStream();
}

void VideoPlayer::onDisable() { stop(); }
void VideoPlayer::onDestroy() { stop(); }
// playing_ is left as it was, so a playing clip carries on from the same clock time on return.
void VideoPlayer::onApplicationPause(bool paused) { inBackground_ = paused; }

const Texture* VideoPlayer::texture(RenderBackend& backend) {
    const VideoFrame* picture = stream_ ? stream_->current() : nullptr;
    if (!picture) return nullptr;
    if (uploadedTo_ == &backend && uploadedVersion_ == pictureVersion_ && texture_) return texture_.get();
    const bool sameTexture = texture_ && uploadedTo_ == &backend && texture_->width == picture->width &&
                             texture_->height == picture->height;
    // A picture of the same size on the same backend overwrites the texture in place. Another
    // size, another backend or a refused update creates a new texture instead.
    if (!sameTexture || !backend.updateTexture(*texture_, picture->rgba.data()))
        texture_ = backend.createTexture(picture->rgba.data(), picture->width, picture->height, "video:" + streamUrl_);
    uploadedTo_ = &backend;
    uploadedVersion_ = pictureVersion_;
    return texture_.get();
}

const Sprite* VideoPlayer::resolveImage() {
    // The path is recorded before the loader answers, so one that yields no sprite is tried once
    // rather than on every draw. While no loader is set the path stays unrecorded and is resolved
    // later.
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
    if (renderMode != RenderMode::World) return;
    RenderSystem* render = RenderSystem::instance();
    if (const Texture* picture = render ? texture(render->backend()) : nullptr) {
        drawQuad(list, view, *picture, {0, 0}, {1, 1});
    } else if (const Sprite* still = resolveImage()) {
        const Texture& t = *still->texture;
        const float tw = std::max(1, t.width), th = std::max(1, t.height);
        // The sprite may cover just part of its texture, so its pixel rectangle becomes fractions:
        // x 64 and width 32 in a 256 wide texture give u from 0.25 to 0.375.
        drawQuad(list, view, t, {still->x / tw, still->y / th},
                 {(still->x + still->width) / tw, (still->y + still->height) / th});
    } else {
        drawPlaceholder(list, view);
    }
}

// uvMin is the top-left corner of the texture region, uvMax its bottom right.
void VideoPlayer::drawQuad(DrawList& list, const WorldToPixels& view, const Texture& texture, Vec2 uvMin, Vec2 uvMax) {
    Vec2 h = size * 0.5f;
    DrawItem& item = addItem(list, &texture);
    auto corner = [&](Vec2 local, Vec2 uv) {
        item.vertices.push_back({view.map(transform().transformPoint(local)), color, uv});
    };
    // Local y grows upwards while texture rows run from the top, so the lower corners take
    // uvMax.y. The two triangles share the diagonal from corner 0 to corner 2.
    corner({-h.x, -h.y}, {uvMin.x, uvMax.y});
    corner({h.x, -h.y}, {uvMax.x, uvMax.y});
    corner({h.x, h.y}, {uvMax.x, uvMin.y});
    corner({-h.x, h.y}, {uvMin.x, uvMin.y});
    item.indices = {0, 1, 2, 0, 2, 3};
}

void VideoPlayer::drawPlaceholder(DrawList& list, const WorldToPixels& view) {
    Vec2 h = size * 0.5f;
    DrawItem& item = addItem(list, nullptr);
    auto vertex = [&](Vec2 local, Color c) {
        // Only the alpha of color is applied, so the placeholder fades with the player but keeps
        // its own shades.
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
        // For a size of 3 by 1.5, s is 0.5 and the triangle spans x -0.2 to 0.3 and y -0.25 to
        // 0.25. Its vertices follow the quad's four, hence indices 4 to 6.
        vertex({-0.4f * s, -0.5f * s}, kTriangleColor);
        vertex({0.6f * s, 0.0f}, kTriangleColor);
        vertex({-0.4f * s, 0.5f * s}, kTriangleColor);
        item.indices.insert(item.indices.end(), {4, 5, 6});
    }
}

}  // namespace douse
