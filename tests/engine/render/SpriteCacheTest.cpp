#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/SpriteCache.h"

#include "tests/support/TestSupport.h"

using namespace douse;
namespace fs = std::filesystem;

namespace {

// Writes a w x h PNG whose pixel (x, y) is (x * 10, y * 10, 200, 255 - x).
void writePng(const fs::path& file, int w, int h) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = p + y * s->pitch + x * 4;
            px[0] = uint8_t(x * 10);
            px[1] = uint8_t(y * 10);
            px[2] = 200;
            px[3] = uint8_t(255 - x);
        }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class SpriteCacheTest : public ::testing::Test {
protected:
    SpriteCacheTest() {
        backend.keepTexturePixels = true;
        sink = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    ~SpriteCacheTest() override {
        Log::removeSink(sink);
    }

    test::TempDir temp{"sprite-cache"};  // one folder per test process
    fs::path root = temp.path();
    RecordingBackend backend;
    std::vector<std::string> warnings;
    int sink = 0;
};

}  // namespace

TEST_F(SpriteCacheTest, LoadsRgbaOncePerPathAndAppliesSettings) {
    writePng(root / "Art/drop.png", 4, 3);
    std::ofstream(root / "Art/drop.sprite.json") << R"({"pixelsPerUnit": 2, "pivot": [0, 1], "border": [1, 0, 1, 2]})";
    SpriteCache cache(backend, root.string());
    EXPECT_EQ(SpriteCache::current(), &cache);

    SpritePtr a = cache.load("Art/drop");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->texture->name, "Art/drop");
    EXPECT_EQ(a->width, 4);
    EXPECT_EQ(a->height, 3);
    EXPECT_EQ(a->pixelsPerUnit, 2);
    EXPECT_EQ(a->pivot, (Vec2{0, 1}));
    EXPECT_EQ(a->borderTop, 2);
    EXPECT_EQ(a->sizeInUnits(), (Vec2{2, 1.5f}));
    // Same path (with or without the extension): the same sprite, one texture.
    EXPECT_EQ(cache.load("Art/drop.png"), a);
    EXPECT_EQ(backend.texturesCreated(), 1);

    // Straight RGBA rows from the top: pixel (3, 2).
    const auto& px = backend.texturePixels("Art/drop");
    ASSERT_EQ(px.size(), 4u * 3u * 4u);
    const uint8_t* p = &px[(2 * 4 + 3) * 4];
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{30, 20, 200, 252}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SpriteCacheTest, MissingOrBrokenFilesGiveNullWithOneWarning) {
    fs::create_directories(root / "Art");
    std::ofstream(root / "Art/broken.png") << "not a png";
    SpriteCache cache(backend, root.string());
    EXPECT_EQ(cache.load("Art/missing"), nullptr);
    EXPECT_EQ(cache.load("Art/missing"), nullptr);
    EXPECT_EQ(cache.load("Art/broken"), nullptr);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(backend.texturesCreated(), 0);
}

TEST_F(SpriteCacheTest, WhiteFillAndRectsCutFromATexture) {
    SpriteCache cache(backend, root.string());
    SpritePtr white = cache.whiteSprite();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(cache.whiteSprite(), white);
    EXPECT_EQ(white->sizeInUnits(), (Vec2{1, 1}));
    EXPECT_EQ(backend.texturePixels("white"), (std::vector<uint8_t>{255, 255, 255, 255}));

    TexturePtr atlas = backend.createTexture(nullptr, 64, 32, "Art/atlas");
    SpritePtr cell = spriteFromTexture(atlas, 16, 0, 16, 16, {0.5f, 0}, 32, "cell");
    EXPECT_EQ(cell->x, 16);
    EXPECT_EQ(cell->sizeInUnits(), (Vec2{0.5f, 0.5f}));
    cache.put("Art/cell", cell);
    EXPECT_EQ(cache.load("Art/cell"), cell);

    SpritePtr clipped = spriteFromTexture(atlas, 48, 16, 32, 32);
    EXPECT_EQ(clipped->width, 16);
    EXPECT_EQ(clipped->height, 16);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(spriteFromTexture(nullptr), nullptr);
}
