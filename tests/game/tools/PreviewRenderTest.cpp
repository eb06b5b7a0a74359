/*
 * Checks the level preview pictures from both ends: it runs the game binary on a fixture catalogue
 * and inspects the files it writes, and it calls the framing, scaling and corner functions
 * directly with small numbers. For the binary runs, a temporary content tree goes in, and the exit
 * code, the log and the PNG files come out. A tree has to be finished before the render starts,
 * since the binary reads it as a separate process. The direct tests need neither files nor a
 * process.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/tools/PreviewImage.h"
#include "game/tools/PreviewRenderer.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace douse::test {
namespace {

// The built content with a section list of our own: everything else is linked, not copied.
fs::path contentWithSections(const TempDir& dir, const std::string& sections) {
    fs::path content = dir / "content";
    // LevelConfig has to be a real directory: through a link to the built one, the write below
    // would overwrite the built section list.
    fs::create_directories(content / "LevelConfig");
    // On POSIX a directory symlink is the same as any other symlink, so this serves plain files
    // among the entries too.
    for (const auto& entry : fs::directory_iterator(DOUSE_BUILT_CONTENT))
        if (entry.path().filename() != "LevelConfig") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    // The unnamed stream closes at the end of the statement, so the list is fully on disk before
    // any command reads it.
    std::ofstream(content / "LevelConfig/sectionConfig.txt", std::ios::binary) << sections;
    return content;
}

// Returns the exit code of the command, or -1 if it did not end by a normal exit, so a crash
// cannot pass for the expected 0 or 1. Standard output is redirected first and standard error then
// joined to it, which puts both into the log.
int renderPreviewsInto(const fs::path& content, const fs::path& out, const fs::path& log) {
    std::string cmd = std::string("'") + DOUSE_BINARY + "' --resources '" + content.string() + "' --render-previews '" +
                      out.string() + "' >'" + log.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A decoded picture reduced to what the tests look at. The alpha bytes lie row by row without
// padding, and alphaAt does no range check, so callers first assert the size.
struct Png {
    int width = 0, height = 0;
    bool hasAlpha = false;
    uint8_t alphaAt(int x, int y) const { return alpha[size_t(y) * width + x]; }
    std::vector<uint8_t> alpha;
};

// A picture that cannot be loaded comes back with width and height 0, which then fails the
// caller's size check instead of crashing here.
Png loadPng(const fs::path& path) {
    Png png;
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    if (!raw) return png;
    png.width = raw->w;
    png.height = raw->h;
    // Has to be read from the surface as loaded: the converted one below has an alpha channel in
    // any case.
    png.hasAlpha = raw->format->Amask != 0;
    // RGBA32 means the byte order R, G, B, A on any machine, so alpha is always byte 3 of a pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // Rows are stepped by pitch, which may be larger than width * 4.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) png.alpha.push_back(static_cast<uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3]);
    SDL_FreeSurface(s);
    return png;
}

// A fixture catalogue: one real level, then a section whose scene does not exist. The real one
// gets both pictures at the entries' sizes, the missing one a report and a failing exit code.
TEST(PreviewRenderRunTest, WritesBothPicturesAtTheEntrySizesAndReportsAMissingScene) {
    TempDir dir("previews");
    fs::path content = contentWithSections(dir, "{\"unlockStarCount\": 0, \"name\": \"Section_1\", \"sceneName\": [2]}\n"
                                                "{\"unlockStarCount\": 3, \"name\": \"nowhere\", \"sceneName\": [7]}\n");
    // One failed scene is enough for exit code 1, though the other level is still rendered.
    EXPECT_EQ(renderPreviewsInto(content, dir / "out", dir / "log.txt"), 1);
    std::string log = readFile(dir / "log.txt");
    EXPECT_NE(log.find("nowhere_7: FAILED"), std::string::npos) << log;
    EXPECT_NE(log.find("rendered 1 preview in "), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir / "out/LevelImg/nowhere/7.png"));

    struct Case {
        const char* file;
        PictureFormat format;
    };
    // Scene 2 of Section_1 gives LevelImg/Section_1/2.png, and the section as a whole gives
    // SectionImg/Section_1.png.
    for (const Case& c : {Case{"LevelImg/Section_1/2.png", kLevelPreviewFormat},
                          Case{"SectionImg/Section_1.png", kSectionPictureFormat}}) {
        Png png = loadPng(dir / "out" / c.file);
        // These two must stop the test on failure, because the pixel lookups below index by the
        // expected size.
        ASSERT_EQ(png.width, c.format.width) << c.file;
        ASSERT_EQ(png.height, c.format.height) << c.file;
        EXPECT_TRUE(png.hasAlpha) << c.file;
        EXPECT_EQ(png.alphaAt(0, 0), 0) << c.file << ": rounded corners are transparent";
        EXPECT_EQ(png.alphaAt(png.width - 1, png.height - 1), 0) << c.file;
        EXPECT_EQ(png.alphaAt(png.width / 2, png.height / 2), 255) << c.file;
        EXPECT_EQ(png.alphaAt(png.width / 2, 0), 255) << c.file << ": straight edges reach the border";
    }

    // The same scene gives the same bytes on another run.
    TempDir second("previews-second");
    fs::path content2 = contentWithSections(second, "{\"unlockStarCount\": 0, \"name\": \"Section_1\", \"sceneName\": [2]}\n");
    // With the missing scene gone from the list the exit code is 0. The content and output paths
    // differ from the first run too, so the bytes may depend on neither.
    ASSERT_EQ(renderPreviewsInto(content2, second / "out", second / "log.txt"), 0) << readFile(second / "log.txt");
    EXPECT_EQ(readFile(second / "out/LevelImg/Section_1/2.png"), readFile(dir / "out/LevelImg/Section_1/2.png"));
}

TEST(PreviewRenderRunTest, LeavesTheGuideHandOutOfThePicture) {
    // The first level teaches the first tap with a hand; its picture must be the one the same
    // level gives without the hand.
    const std::string sections = "{\"unlockStarCount\": 0, \"name\": \"Section_1\", \"sceneName\": [1]}\n";
    TempDir withHand("previews-hand");
    ASSERT_EQ(renderPreviewsInto(contentWithSections(withHand, sections), withHand / "out", withHand / "log.txt"), 0);

    TempDir without("previews-nohand");
    fs::path content = contentWithSections(without, sections);
    // Removes only the link, not the built scenes behind it. A real directory takes its place, so
    // that one scene can be replaced while the others stay linked.
    fs::remove(content / "Scenes");
    fs::create_directories(content / "Scenes");
    for (const auto& entry : fs::directory_iterator(fs::path(DOUSE_BUILT_CONTENT) / "Scenes"))
        if (entry.path().filename() != "Section_1_1.json")
            fs::create_symlink(entry.path(), content / "Scenes" / entry.path().filename());
    auto scene = nlohmann::json::parse(readFile(fs::path(DOUSE_BUILT_CONTENT) / "Scenes/Section_1_1.json"));
    auto& objects = scene["objects"];
    auto before = objects.size();
    // erase returns the iterator after the removed element, so only a kept object advances it;
    // end() is read anew each round because erasing invalidates the old one.
    for (auto it = objects.begin(); it != objects.end();)
        it = it->value("name", "") == "guideHand" ? objects.erase(it) : it + 1;
    // Exactly one object must have gone. Without this check a renamed hand would leave both scenes
    // equal and the comparison would prove nothing.
    ASSERT_EQ(objects.size(), before - 1) << "the first level has a guide hand";
    std::ofstream(content / "Scenes/Section_1_1.json") << scene.dump();
    ASSERT_EQ(renderPreviewsInto(content, without / "out", without / "log.txt"), 0) << readFile(without / "log.txt");

    EXPECT_EQ(readFile(withHand / "out/LevelImg/Section_1/1.png"), readFile(without / "out/LevelImg/Section_1/1.png"));
}

// Rectangles are x, y, width, height with y growing downwards. The crop takes the full width of
// the game and a height of width / aspect, unless that exceeds the screen.
TEST(PreviewFramingTest, CentresTheContentKeepsTheManAndStaysOnScreen) {
    const PixelRect game{0, 0, 1080, 1920};
    const PixelRect tall{0, 300, 900, 1300};
    const PixelRect shower{400, 250, 200, 100};  // sliced by a crop starting at 264
    struct Case {
        const char* what;
        PixelRect content, subject;
        std::vector<PixelRect> pieces;
        float aspect;
        PixelRect expected;
    };
    // Centred: the content's middle is 900 + 200 = 1100, less half of 1080 gives 560. The tall
    // content starts at 300, the crop 36 above it. To keep the man, whose feet are at 1500, the
    // crop ends at 1536 and so starts at 456. The shower ends at 350, so the crop moves down to
    // 368, but not when the man starts at 300. At the bottom 1920 - 1080 = 840 is the limit.
    // Aspect 0.25 would need a height of 4320, so the height stays 1920 and the width becomes 480.
    const Case cases[] = {
        {"short content is centred", {100, 900, 800, 400}, {}, {}, 1.0f, {0, 560, 1080, 1080}},
        {"tall content starts just above its top", tall, {}, {}, 1.0f, {0, 264, 1080, 1080}},
        {"the man is kept whole", tall, {400, 1300, 100, 200}, {}, 1.0f, {0, 456, 1080, 1080}},
        {"a sliced object is left out", tall, {}, {shower}, 1.0f, {0, 368, 1080, 1080}},
        {"unless the man would be cut", tall, {400, 300, 100, 200}, {shower}, 1.0f, {0, 264, 1080, 1080}},
        {"small bits may be sliced", tall, {}, {{400, 250, 20, 100}}, 1.0f, {0, 264, 1080, 1080}},
        {"content at the bottom stays on screen", {0, 1800, 100, 100}, {}, {}, 1.0f, {0, 840, 1080, 1080}},
        {"no content: the middle", {}, {}, {}, 1.2f, {0, 510, 1080, 900}},
        {"taller than the screen: narrowed", {}, {}, {}, 0.25f, {300, 0, 480, 1920}},
    };
    for (const Case& c : cases) EXPECT_EQ(framePicture(c.content, c.subject, c.pieces, game, c.aspect), c.expected) << c.what;
    // A letterboxed game rectangle: the crop stays inside it.
    PixelRect boxed{200, 0, 540, 960};
    // The offset of the box counts: x stays 200, and y is (960 - 540) / 2 = 210.
    EXPECT_EQ(framePicture({}, {}, {}, boxed, 1.0f), (PixelRect{200, 210, 540, 540}));
}

TEST(PreviewImageTest, ScalingAveragesTheCoveredAreaAndCornersFadeOut) {
    // A 4x2 frame of black and white columns, cropped to its right 2x2 and halved.
    std::vector<uint8_t> rgb;
    // Columns 0 and 2 are black, 1 and 3 white. The input has three bytes per pixel, the result
    // four.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 3; ++k) rgb.push_back(x % 2 ? 255 : 0);
    PreviewImage one = cropAndScale(rgb, 4, 2, {2, 0, 2, 2}, 1, 1);
    ASSERT_EQ(one.rgba.size(), 4u);
    EXPECT_NEAR(one.rgba[0], 128, 1);  // half black, half white
    EXPECT_EQ(one.rgba[3], 255);
    // Three source pixels (black, white, black) onto two: the white one is split between both.
    PreviewImage two = cropAndScale(rgb, 4, 2, {0, 0, 3, 1}, 2, 1);
    // Each target pixel covers 1.5 source pixels, one black and half a white: 127.5 / 1.5 = 85.
    // Index 4 is the red of the second pixel.
    EXPECT_NEAR(two.rgba[0], 85, 1);
    EXPECT_NEAR(two.rgba[4], 85, 1);
    // A crop reaching past the frame is cut to it rather than read out of bounds.
    PreviewImage clipped = cropAndScale(rgb, 4, 2, {3, 1, 10, 10}, 2, 2);
    // Only the white pixel at column 3, row 1 is left of this crop.
    EXPECT_EQ(clipped.rgba[0], 255);

    PreviewImage square{40, 40, std::vector<uint8_t>(40 * 40 * 4, 0)};
    // The square starts black and fully opaque, so any transparency or white found later comes
    // from roundCorners.
    for (size_t i = 3; i < square.rgba.size(); i += 4) square.rgba[i] = 255;
    roundCorners(square, 10, 2, Color::white());
    auto at = [&](int x, int y, int k) { return square.rgba[(size_t(y) * 40 + x) * 4 + k]; };
    EXPECT_EQ(at(0, 0, 3), 0);
    EXPECT_EQ(at(20, 20, 3), 255);
    EXPECT_EQ(at(20, 20, 0), 0) << "the inside keeps its colour";
    EXPECT_EQ(at(20, 0, 0), 255) << "the border band is painted";
    // With a radius of 10 the corner's centre is at (10, 10). The middle of pixel (3, 2) is about
    // 9.9 away from it, so the arc runs through this pixel and covers it in part.
    EXPECT_GT(at(3, 2, 3), 0);  // antialiased corner edge
    EXPECT_LT(at(3, 2, 3), 255);
}

}  // namespace
}  // namespace douse::test
