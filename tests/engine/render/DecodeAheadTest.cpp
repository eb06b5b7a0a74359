#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/ScenePictures.h"
#include "tests/support/TestSupport.h"

using namespace douse;
namespace fs = std::filesystem;

namespace {

// A w x h PNG, every pixel (shade, 255 - shade, 40, 255).
void writePng(const fs::path& file, int w, int h, uint8_t shade) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = shade, px[1] = uint8_t(255 - shade), px[2] = 40, px[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A w x h PNG of the given RGBA rows.
void writePixels(const fs::path& file, int w, int h, const std::vector<uint8_t>& rgba) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &rgba[size_t(y) * w * 4], size_t(w) * 4);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Records which rows each fill asks for; the texture itself is made whole at the beginning.
class BandRecordingBackend : public RecordingBackend {
public:
    bool fillTextureRows(Texture& texture, const uint8_t* rgba, int firstRow, int rows) override {
        fills.emplace_back(firstRow, rows);
        return true;
    }
    std::vector<std::pair<int, int>> fills;
};

// A scene naming two pictures and a template, which names a third picture and the first again;
// a string that is no picture, a path out of the folder, and a picture named with its ".png".
class DecodeAheadTest : public ::testing::Test {
protected:
    DecodeAheadTest() {
        writePng(root / "Art/sky.png", 8, 4, 10);
        writePng(root / "Art/box.png", 4, 4, 20);
        writePng(root / "Art/flag.png", 2, 6, 30);
        writePng(root / "Art/unused.png", 2, 2, 40);
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Templates/Props");
        Files::writeAllText(root / "Scenes/Menu.json", R"({"objects": [
            {"name": "sky", "components": [{"type": "SpriteRenderer", "sprite": "Art/sky"}]},
            {"name": "title", "components": [{"type": "Text", "text": "Art"}]},
            {"name": "odd", "components": [{"type": "Image", "sprite": "../outside"}]},
            {"name": "list", "components": [{"type": "Spawner", "prefab": "Props/crate", "icon": "Art/box.png"}]}
        ]})");
        Files::writeAllText(root / "Templates/Props/crate.json", R"({"name": "crate", "components": [
            {"type": "Image", "sprite": "Art/flag"}, {"type": "Image", "sprite": "Art/sky"}]})");
    }

    test::TempDir temp{"decode-ahead"};
    fs::path root = temp.path();
};

TEST_F(DecodeAheadTest, TheScanFindsEveryPictureTheSceneAndItsTemplatesName) {
    EXPECT_EQ(picturesNamedByScene(root, "Menu"), (std::vector<std::string>{"Art/sky", "Art/box", "Art/flag"}));
    EXPECT_TRUE(picturesNamedByScene(root, "Missing").empty());
    EXPECT_TRUE(picturesNamedByScene(root, "../Scenes/Menu").empty());
    Files::writeAllText(root / "Scenes/Broken.json", "{\"objects\": [");
    EXPECT_TRUE(picturesNamedByScene(root, "Broken").empty());
    // The scan walks the file recursively, on the decoder's thread: nested past the cap, the
    // file is left to the load to refuse.
    Files::writeAllText(root / "Scenes/Deep.json",
                        "{\"objects\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    EXPECT_TRUE(picturesNamedByScene(root, "Deep").empty());
}

TEST_F(DecodeAheadTest, PicturesOutsideTheResourcesFolderAreNeverDecoded) {
    PictureDecoder decoder(root / "Art");
    decoder.add({"../Art/sky", "/etc/passwd", "box"});
    decoder.waitUntilIdle();
    EXPECT_FALSE(decoder.take("../Art/sky"));
    EXPECT_FALSE(decoder.take("/etc/passwd"));
    EXPECT_TRUE(decoder.take("box"));
}

TEST_F(DecodeAheadTest, TexturesMadeFromPicturesDecodedAheadHaveTheSamePixels) {
    RecordingBackend plain, ahead;
    plain.keepTexturePixels = ahead.keepTexturePixels = true;
    SpriteCache direct(plain, root.string());
    SpriteCache prepared(ahead, root.string());
    prepared.decodeSceneAhead("Menu");
    prepared.decodeAhead({"Art/unused", "Art/none"});
    for (const char* path : {"Art/flag", "Art/sky", "Art/box", "Art/unused"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(direct.load(path));
        ASSERT_TRUE(prepared.load(path));
        EXPECT_EQ(ahead.texturePixels(path), plain.texturePixels(path));
        EXPECT_FALSE(ahead.texturePixels(path).empty());
    }
    // A picture that is not there is reported where it is used, as before.
    test::LogCapture log;
    EXPECT_FALSE(prepared.load("Art/none"));
    EXPECT_TRUE(log.has(LogLevel::Warning, "Art/none"));
}

TEST_F(DecodeAheadTest, TexturesAreMadeAheadAtFrameEndsSoThatLoadingMakesNone) {
    RecordingBackend backend;
    backend.keepTexturePixels = true;
    SpriteCache sprites(backend, root.string());
    sprites.decodeSceneAhead("Menu");
    sprites.waitForDecodingAhead();
    sprites.makeTexturesAhead(0);  // one picture at least, whatever the budget
    EXPECT_EQ(backend.texturesCreated(), 1);
    sprites.makeTexturesAhead(10);
    EXPECT_EQ(backend.texturesCreated(), 3);
    for (const char* path : {"Art/sky", "Art/box", "Art/flag"}) {
        SpritePtr sprite = sprites.load(path);
        ASSERT_TRUE(sprite) << path;
        EXPECT_EQ(sprite->texture->name, path);
    }
    EXPECT_EQ(backend.texturesCreated(), 3) << "loading found them made";
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPngPixels((root / "Art/flag.png").string(), rgba, w, h));
    EXPECT_EQ(backend.texturePixels("Art/flag"), rgba);
}

TEST_F(DecodeAheadTest, ABatchSkipsWhatIsMadeAndDropsWhatTheOneBeforeLeftUntaken) {
    PictureDecoder decoder(root);
    decoder.beginScene("Menu", {"Art/box"});
    decoder.add({"Art/unused", "Art/none"});
    decoder.waitUntilIdle();
    auto sky = decoder.take("Art/sky");
    ASSERT_TRUE(sky);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPngPixels((root / "Art/sky.png").string(), rgba, w, h));
    EXPECT_EQ(sky->rgba, rgba);
    EXPECT_EQ(sky->width, w);
    EXPECT_EQ(sky->height, h);
    EXPECT_FALSE(decoder.take("Art/sky")) << "taken once: the texture keeps it from now on";
    EXPECT_FALSE(decoder.take("Art/box")) << "made already, so never decoded";
    EXPECT_FALSE(decoder.take("Art/none")) << "does not decode: the caller tries and reports";
    EXPECT_TRUE(decoder.take("Art/unused"));

    decoder.beginScene("Menu", {});
    decoder.waitUntilIdle();
    decoder.beginScene("Missing", {});
    decoder.waitUntilIdle();
    EXPECT_FALSE(decoder.take("Art/flag")) << "decoded for the batch before and never taken: dropped";
}

}  // namespace

// The decoder finds opacity on its thread; it must agree with the backend's own look at the
// pixels, or an opaque copy would stand in for a blend (or the other way round).
TEST_F(DecodeAheadTest, TheDecodersOpacityIsTheBackendsOwn) {
    struct Case {
        const char* path;
        int alphaAt;  // the one pixel whose alpha is alpha; -1: none
        uint8_t alpha;
        bool opaque;
    };
    const Case cases[] = {
        {"Art/solid", -1, 255, true},
        {"Art/one-hole", 37, 0, false},
        {"Art/last-nearly", 9 * 7 - 1, 254, false},
        {"Art/first-clear", 0, 0, false},
    };
    auto backend = SdlRenderBackend::offscreen(16, 16);
    PictureDecoder decoder(root);
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba(9 * 7 * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : uint8_t(i * 37);
        if (c.alphaAt >= 0) rgba[size_t(c.alphaAt) * 4 + 3] = c.alpha;
        writePixels(root / (std::string(c.path) + ".png"), 9, 7, rgba);
        decoder.add({c.path});
    }
    decoder.waitUntilIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto picture = decoder.take(c.path);
        ASSERT_TRUE(picture);
        TexturePtr scanned = backend->createTexture(picture->rgba.data(), picture->width, picture->height, c.path);
        ASSERT_TRUE(scanned);
        EXPECT_EQ(picture->opaque, c.opaque);
        EXPECT_EQ(picture->opaque, backend->isOpaqueTexture(*scanned));
    }
}

// A picture bigger than a band is filled over several frames and only then joins the cache;
// asked for before that, it is finished at once, not made again.
TEST_F(DecodeAheadTest, ABigPictureIsFilledInBandsAndFinishedAtOnceWhenAskedFor) {
    writePng(root / "Art/big.png", 300, 300, 50);  // 1200 bytes a row: 218 rows a band
    const int bandRows = int(SpriteCache::kUploadBandBytes / 1200);
    ASSERT_LT(bandRows, 300);
    BandRecordingBackend backend;
    backend.keepTexturePixels = true;
    SpriteCache sprites(backend, root.string());
    sprites.decodeAhead({"Art/big", "Art/box"});
    sprites.waitForDecodingAhead();
    sprites.makeTexturesAhead(0);
    EXPECT_EQ(backend.texturesCreated(), 1);
    EXPECT_EQ(backend.fills, (std::vector<std::pair<int, int>>{{0, bandRows}}));

    SpritePtr big = sprites.load("Art/big");
    ASSERT_TRUE(big);
    EXPECT_EQ(backend.fills, (std::vector<std::pair<int, int>>{{0, bandRows}, {bandRows, 300 - bandRows}}));
    EXPECT_EQ(backend.texturesCreated(), 1) << "finished, not made again";
    EXPECT_EQ(big->texture->name, "Art/big");
    EXPECT_EQ(big->texture->width, 300);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(loadPngPixels((root / "Art/big.png").string(), rgba, w, h));
    EXPECT_EQ(backend.texturePixels("Art/big"), rgba);

    // What is left ahead goes on at the next frame's end; a small picture is made whole.
    sprites.makeTexturesAhead(0);
    EXPECT_EQ(backend.texturesCreated(), 2);
    ASSERT_TRUE(sprites.load("Art/box"));
    EXPECT_EQ(backend.texturesCreated(), 2);
    EXPECT_EQ(backend.fills.size(), 3u);
}
