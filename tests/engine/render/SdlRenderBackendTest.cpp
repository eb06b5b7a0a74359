#include <gtest/gtest.h>
#include <SDL.h>

#include <array>
#include <cmath>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/fx/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

#include "tests/support/TestSupport.h"

using namespace douse;
namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 200x160 offscreen output: the 9:16 game rectangle is 90x160 at x = 55, with black bars
// either side. A camera of size 5 gives 16 pixels per unit, world origin at output (100, 80).
class SdlRenderBackendTest : public ::testing::Test {
protected:
    SdlRenderBackendTest() {
        fs::create_directories(dir);
    }
    ~SdlRenderBackendTest() override {
        Screen::setOutputSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }

    // The scene: a red unit square at the origin over a dark blue background, a two-colour
    // texture to its right, a half-transparent white line along the top, and a clipped
    // green overlay from a draw source.
    void buildScene(SdlRenderBackend& backend, SpriteCache& cache) {
        auto* cam = GameObject::create("cam")->addComponent<Camera>();
        cam->backgroundColor = Color::fromBytes(0, 0, 64);

        auto* square = GameObject::create("square")->addComponent<SpriteRenderer>();
        square->sprite = cache.whiteSprite();
        square->color = Color{1, 0, 0, 1};

        // Left pixel red, right pixel blue, one unit each.
        const uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
        auto* pair = GameObject::create("pair")->addComponent<SpriteRenderer>();
        pair->sprite = spriteFromTexture(backend.createTexture(pixels, 2, 1, "pair"), {0.5f, 0.5f}, 1);
        pair->transform().setPosition({0, -3});

        auto* line = GameObject::create("line")->addComponent<LineRenderer>();
        line->setPositions({{-2, 3}, {2, 3}});
        line->setWidth(0.5f);
        line->setColor(Color{1, 1, 1, 0.5f});
    }

    Rgb pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    test::TempDir temp{"sdl-backend"};  // one folder per test process
    fs::path dir = temp.path();
};

}  // namespace

TEST_F(SdlRenderBackendTest, OffscreenFramesAreDeterministicPngsWithTheExpectedPixels) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Runtime runtime;
        auto backend = SdlRenderBackend::offscreen(200, 160);
        ASSERT_NE(backend, nullptr);
        EXPECT_TRUE(backend->isOffscreen());
        EXPECT_TRUE(backend->isSoftware());
        SpriteCache cache(*backend, "");
        RenderSystem renderSystem(*backend);
        buildScene(*backend, cache);
        renderSystem.addSource([](DrawList& list, const FrameView& view) {
            DrawItem overlay;
            overlay.order.layer = 1;
            PixelRect g = view.gameRect;
            Color green{0, 1, 0, 1};
            overlay.vertices = {{{float(g.x), float(g.y)}, green, {}},
                                {{float(g.x + g.w), float(g.y)}, green, {}},
                                {{float(g.x + g.w), float(g.y + g.h)}, green, {}},
                                {{float(g.x), float(g.y + g.h)}, green, {}}};
            overlay.indices = {0, 1, 2, 0, 2, 3};
            overlay.clipX = 55;  // only the top-left 10x10 of the game rectangle
            overlay.clipY = 0;
            overlay.clipW = 10;
            overlay.clipH = 10;
            list.add(overlay);
        });

        runtime.frame(1.0 / 60);
        ASSERT_TRUE(backend->saveScreenshot((dir / "a.png").string()));
        runtime.frame(1.0 / 60);
        ASSERT_TRUE(backend->saveScreenshot((dir / "b.png").string()));
        std::string a = readBytes(dir / "a.png"), b = readBytes(dir / "b.png");
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, b) << "two frames of the same scene differ";
        if (run == 0) first = a;
        else EXPECT_EQ(a, first) << "a second run drew differently";
    }

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPngPixels((dir / "a.png").string(), rgba, w, h));
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 160);
    EXPECT_EQ(pixel(rgba, w, 10, 80), (Rgb{0, 0, 0}));       // left bar
    EXPECT_EQ(pixel(rgba, w, 190, 80), (Rgb{0, 0, 0}));      // right bar
    EXPECT_EQ(pixel(rgba, w, 70, 120), (Rgb{0, 0, 64}));     // background
    EXPECT_EQ(pixel(rgba, w, 100, 80), (Rgb{255, 0, 0}));    // the square
    EXPECT_EQ(pixel(rgba, w, 88, 128), (Rgb{255, 0, 0}));    // texture's left half
    EXPECT_EQ(pixel(rgba, w, 111, 128), (Rgb{0, 0, 255}));   // texture's right half
    EXPECT_EQ(pixel(rgba, w, 60, 5), (Rgb{0, 255, 0}));      // clipped overlay
    EXPECT_EQ(pixel(rgba, w, 70, 5), (Rgb{0, 0, 64}));       // outside its clip
    // The line at y = 3 (output row 32) blends white over the background by half.
    Rgb blended = pixel(rgba, w, 100, 32);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 160, 2);
}

TEST_F(SdlRenderBackendTest, TextureHandlesMayOutliveTheBackend) {
    TexturePtr kept;
    {
        auto backend = SdlRenderBackend::offscreen(8, 8);
        const uint8_t white[4] = {255, 255, 255, 255};
        kept = backend->createTexture(white, 1, 1, "kept");
        TexturePtr dropped = backend->createTexture(white, 1, 1, "dropped");
        EXPECT_NE(kept->id, dropped->id);
        EXPECT_EQ(backend->createTexture(nullptr, 1, 1, "empty"), nullptr);
    }
    kept.reset();  // the backend is gone: releasing the handle must not touch SDL
}

namespace {

struct Orientation {
    float rotation;
    bool flipX, flipY;
    Vec2 scale;
    // Colours seen at the quadrants top left, top right, bottom left, bottom right.
    std::array<char, 4> seen;
};

}  // namespace

// The software renderer draws sprite rectangles through its blitter: rotation and mirroring
// must come out as the geometry says. A 2x2 texture: red, green on top; blue, white below.
TEST_F(SdlRenderBackendTest, RotatedAndMirroredSpritesKeepTheirOrientation) {
    const std::vector<Orientation> cases = {
        {0, false, false, {1, 1}, {'R', 'G', 'B', 'W'}},   {90, false, false, {1, 1}, {'G', 'W', 'R', 'B'}},
        {180, false, false, {1, 1}, {'W', 'B', 'G', 'R'}}, {0, true, false, {1, 1}, {'G', 'R', 'W', 'B'}},
        {0, false, true, {1, 1}, {'B', 'W', 'R', 'G'}},    {90, true, false, {1, 1}, {'R', 'B', 'G', 'W'}},
        {0, false, false, {-1, 1}, {'G', 'R', 'W', 'B'}},
    };
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto name = [](const uint8_t* p) {
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) return 'W';
        if (p[0] > 200 && p[1] < 50 && p[2] < 50) return 'R';
        if (p[1] > 200 && p[0] < 50 && p[2] < 50) return 'G';
        if (p[2] > 200 && p[0] < 50 && p[1] < 50) return 'B';
        return '?';
    };
    for (const Orientation& c : cases) {
        Runtime runtime;
        auto backend = SdlRenderBackend::offscreen(90, 160);  // 16 pixels per unit, origin at (45, 80)
        RenderSystem renderSystem(*backend);
        GameObject::create("cam")->addComponent<Camera>();
        auto* sprite = GameObject::create("quads")->addComponent<SpriteRenderer>();
        sprite->sprite = spriteFromTexture(backend->createTexture(pixels, 2, 2, "quads"), {0.5f, 0.5f}, 1);
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        sprite->transform().setLocalRotation(c.rotation);
        sprite->transform().setLocalScale(c.scale);
        runtime.frame(1.0 / 60);
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        ASSERT_TRUE(backend->readFrame(rgb, w, h));
        std::array<char, 4> seen{};
        const int spots[4][2] = {{37, 72}, {53, 72}, {37, 88}, {53, 88}};
        for (int i = 0; i < 4; ++i) seen[i] = name(&rgb[(size_t(spots[i][1]) * w + spots[i][0]) * 3]);
        EXPECT_EQ(std::string(seen.begin(), seen.end()), std::string(c.seen.begin(), c.seen.end()))
            << "rotation " << c.rotation << " flipX " << c.flipX << " flipY " << c.flipY << " scale.x " << c.scale.x;
    }
}

namespace {

// A textured rectangle as sprites and images emit it: corners bottom left, bottom right, top
// right, top left, all of one colour.
DrawItem quad(const Texture* texture, float x, float y, float w, float h, Color color, float angle = 0,
              bool mirrored = false) {
    DrawItem item;
    item.texture = texture;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 centre{x + w / 2, y + h / 2};
    auto at = [&](float dx, float dy) { return Vec2{centre.x + dx * c - dy * s, centre.y + dx * s + dy * c}; };
    const float u0 = mirrored ? 1.0f : 0.0f, u1 = mirrored ? 0.0f : 1.0f;
    item.vertices = {{at(-w / 2, h / 2), color, {u0, 1}},
                     {at(w / 2, h / 2), color, {u1, 1}},
                     {at(w / 2, -h / 2), color, {u1, 0}},
                     {at(-w / 2, -h / 2), color, {u0, 0}}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

struct OpaqueCopy {
    const char* what;
    float x, y, w, h;  // output pixels of a 120x120 output
    Color color;
    float angle = 0;
    bool mirrored = false;
    float clip = 0;  // a clip rectangle from (clip, clip) to (120 - clip, 120 - clip)
    int textureWidth = 13, textureHeight = 11;
};

// What the software renderer draws into: headless surfaces, and an X11 window's own pixels.
const uint32_t kTargetFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

// Noise, so that a blend and a copy cannot agree by accident.
std::vector<uint8_t> noise(int width, int height, uint32_t seed, bool opaque) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        rgba[i] = static_cast<uint8_t>(seed >> 24);
        if (opaque && i % 4 == 3) rgba[i] = 255;
    }
    return rgba;
}

// Draws a noisy background and the case's rectangle over it: an opaque texture, or with
// solid, a plain colour.
std::vector<uint8_t> drawOpaqueCopy(const OpaqueCopy& c, bool copies, bool solid = false,
                                    uint32_t format = SDL_PIXELFORMAT_ARGB8888) {
    auto backend = SdlRenderBackend::offscreen(120, 120, format);
    backend->setCopiesOpaqueTextures(copies);
    const std::vector<uint8_t> back = noise(30, 30, 7, false), front = noise(c.textureWidth, c.textureHeight, 99, true);
    TexturePtr background = backend->createTexture(back.data(), 30, 30, "background");
    TexturePtr texture = backend->createTexture(front.data(), c.textureWidth, c.textureHeight, "front");
    std::vector<DrawItem> items = {quad(background.get(), 0, 0, 120, 120, Color{1, 1, 1, 1}),
                                   quad(solid ? nullptr : texture.get(), c.x, c.y, c.w, c.h, c.color, c.angle, c.mirrored)};
    if (c.clip > 0) {
        items[1].clipX = items[1].clipY = c.clip;
        items[1].clipW = items[1].clipH = 120 - 2 * c.clip;
    }
    backend->beginFrame(Color{0.2f, 0.3f, 0.4f, 1});
    backend->draw(items);
    backend->endFrame();
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    EXPECT_TRUE(backend->readFrame(rgb, w, h));
    return rgb;
}

}  // namespace

// The software renderer copies opaque textures instead of blending them: every case must give
// exactly the pixels of the blended drawing, or screenshots would change.
TEST_F(SdlRenderBackendTest, OpaqueTexturesCopiedGiveTheBlendedPixels) {
    Screen::setOutputSize(120, 120);
    const Color white{1, 1, 1, 1};
    const std::vector<OpaqueCopy> cases = {
        {"unscaled", 20, 30, 13, 11, white},
        {"magnified", 10, 10, 90, 70, white},
        {"reduced", 40, 50, 7, 5, white},
        {"over every edge", -30, -20, 180, 160, white},
        {"over the left edge", -6, 40, 26, 22, white},
        {"tinted", 15, 25, 60, 40, Color{0.8f, 0.3f, 0.6f, 1}},
        {"translucent", 15, 25, 60, 40, Color{1, 1, 1, 0.4f}},
        {"rotated", 30, 30, 50, 40, white, 0.5f},
        {"mirrored", 30, 30, 50, 40, white, 0, true},
        {"clipped", 5, 5, 100, 100, white, 0, false, 20},
        {"a picture of many bands of rows", -10, -10, 140, 140, white, 0, false, 0, 300, 700},
    };
    for (uint32_t format : kTargetFormats)
        for (const OpaqueCopy& c : cases)
            EXPECT_EQ(drawOpaqueCopy(c, true, false, format), drawOpaqueCopy(c, false, false, format))
                << c.what << " onto " << SDL_GetPixelFormatName(format);
}

// Solid rectangles (a scene change's cover, a dialog's shade) go as copies of a colour, not as
// triangles: the same pixels in every case, whole pixels or not.
TEST_F(SdlRenderBackendTest, SolidRectanglesGiveTheTrianglesPixels) {
    Screen::setOutputSize(120, 120);
    const Color shade{0.11f, 0.31f, 0.45f, 0.33f};
    const std::vector<OpaqueCopy> cases = {
        {"the whole output", 0, 0, 120, 120, shade},
        {"beyond every edge", -40, -70, 200, 260, Color{0.04f, 0.1f, 0.16f, 0.6f}},
        {"over one edge", 60, 10, 90, 30, shade},
        {"opaque", 20, 20, 30, 40, Color{0.99f, 1, 1, 1}},
        {"invisible", 20, 20, 30, 40, Color{1, 0, 0, 0}},
        {"one pixel", 50, 60, 1, 1, Color{1, 0.5f, 0, 0.5f}},
        {"a thin line", 10, 70, 100, 2, Color{0.56f, 0.58f, 0.59f, 1}},
        {"clipped", 0, 0, 120, 120, shade, 0, false, 30},
        {"off whole pixels", 10.5f, 20.25f, 50, 30.5f, shade},
        {"turned", 30, 30, 50, 40, shade, 0.3f},
        {"a quarter turn", 30, 30, 50, 40, shade, 1.5707964f},
    };
    for (uint32_t format : kTargetFormats)
        for (const OpaqueCopy& c : cases)
            EXPECT_EQ(drawOpaqueCopy(c, true, true, format), drawOpaqueCopy(c, false, true, format))
                << c.what << " onto " << SDL_GetPixelFormatName(format);
}

// A texture made opaque may later get translucent pixels (a video frame, a redrawn picture):
// from then on it must blend again.
TEST_F(SdlRenderBackendTest, ATextureUpdatedWithTranslucentPixelsBlendsAgain) {
    Screen::setOutputSize(40, 40);
    const std::vector<uint8_t> opaque = noise(8, 8, 3, true), translucent = noise(8, 8, 5, false);
    auto drawn = [&](bool update) {
        auto backend = SdlRenderBackend::offscreen(40, 40);
        const std::vector<uint8_t> back = noise(10, 10, 11, true);
        TexturePtr background = backend->createTexture(back.data(), 10, 10, "background");
        TexturePtr texture = backend->createTexture(update ? opaque.data() : translucent.data(), 8, 8, "changing");
        if (update) {
            EXPECT_TRUE(backend->updateTexture(*texture, translucent.data()));
            EXPECT_EQ(texture->version, 1u);
        }
        backend->beginFrame(Color::black());
        backend->draw({quad(background.get(), 0, 0, 40, 40, Color{1, 1, 1, 1}), quad(texture.get(), 4, 4, 32, 32, Color{1, 1, 1, 1})});
        backend->endFrame();
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->readFrame(rgb, w, h));
        return rgb;
    };
    EXPECT_EQ(drawn(true), drawn(false));
}

// A picture filled band by band over several calls, told its opacity or not, draws exactly as
// one made whole: opaque and translucent, onto both target formats, with a last band shorter
// than the others.
TEST_F(SdlRenderBackendTest, APictureFilledInBandsDrawsAsOneMadeWhole) {
    Screen::setOutputSize(60, 60);
    enum class Way { whole, bands, bandsTold };
    auto drawn = [](const std::vector<uint8_t>& rgba, bool opaque, uint32_t format, Way way) {
        auto backend = SdlRenderBackend::offscreen(60, 60, format);
        const std::vector<uint8_t> back = noise(12, 12, 17, false);
        TexturePtr background = backend->createTexture(back.data(), 12, 12, "background");
        TexturePtr texture;
        if (way == Way::whole) {
            texture = backend->createTexture(rgba.data(), 37, 50, "picture");
        } else {
            texture = backend->beginTexture(rgba.data(), 37, 50, "picture",
                                            way == Way::bandsTold ? std::optional<bool>(opaque) : std::nullopt);
            for (int row = 0; texture && row < 50; row += 7)
                EXPECT_TRUE(backend->fillTextureRows(*texture, rgba.data(), row, std::min(7, 50 - row)));
        }
        EXPECT_TRUE(texture);
        if (!texture) return std::vector<uint8_t>{};
        EXPECT_EQ(backend->isOpaqueTexture(*texture), opaque);
        EXPECT_FALSE(backend->fillTextureRows(*texture, rgba.data(), 45, 6)) << "past the last row";
        backend->beginFrame(Color::black());
        backend->draw({quad(background.get(), 0, 0, 60, 60, Color{1, 1, 1, 1}),
                       quad(texture.get(), 5, 4, 37, 50, Color{1, 1, 1, 1})});
        backend->endFrame();
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        EXPECT_TRUE(backend->readFrame(rgb, w, h));
        return rgb;
    };
    for (uint32_t format : kTargetFormats)
        for (bool opaque : {true, false}) {
            SCOPED_TRACE(std::string(opaque ? "opaque onto " : "translucent onto ") + SDL_GetPixelFormatName(format));
            const std::vector<uint8_t> rgba = noise(37, 50, 23, opaque);
            const std::vector<uint8_t> whole = drawn(rgba, opaque, format, Way::whole);
            EXPECT_EQ(drawn(rgba, opaque, format, Way::bands), whole);
            EXPECT_EQ(drawn(rgba, opaque, format, Way::bandsTold), whole);
        }
}
