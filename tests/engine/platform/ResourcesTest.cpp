/*
 * Builds a small content folder, points Resources at it and checks how a name without an extension
 * becomes a file. find() looks silently, while loadText() warns once when it has nothing to
 * return. Paths that leave the root are refused, and the last test asks the same of the sprite,
 * sound and animation loaders, which take their paths from scene files.
 */
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/SpriteCache.h"

using namespace douse;
using douse::test::LogCapture;
using douse::test::TempDir;

namespace {

struct ResourcesTest : ::testing::Test {
    TempDir dir{"resources"};
    // The root is shared by the whole process. This reads it before SetUp() changes it, and
    // TearDown() puts it back, or later tests would look in a deleted folder.
    std::filesystem::path oldRoot = Resources::root();

    void SetUp() override {
        Files::createDirectories(dir / "content/Localization");
        Files::createDirectories(dir / "content/Art");
        Files::writeAllText(dir / "content/Localization/English.txt", "hello");
        Files::writeAllText(dir / "content/Localization/English.json", "{}");
        Files::writeAllText(dir / "content/LevelConfig.json", "{\"levels\": 3}");
        Files::writeAllText(dir / "content/Hints.bytes", "rec");
        Files::writeAllText(dir / "content/README", "bare");
        Files::writeAllText(dir / "content/Art/Drop.png", "png");
        // Lies beside the content folder, so "../secret" plus .txt names a file that exists: a
        // refusal below cannot be mistaken for a file that is merely missing.
        Files::writeAllText(dir / "secret.txt", "outside the root");
        Resources::setRoot(dir / "content");
    }
    void TearDown() override { Resources::setRoot(oldRoot); }
};

TEST_F(ResourcesTest, LoadTextTriesTheExtensionsInOrder) {
    LogCapture log;
    EXPECT_EQ(Resources::loadText("Localization/English"), "hello");  // .txt wins over .json
    EXPECT_EQ(Resources::loadText("LevelConfig"), "{\"levels\": 3}");
    EXPECT_EQ(Resources::loadText("Hints"), "rec");
    // A file without an extension is found under its bare name.
    EXPECT_EQ(Resources::loadText("README"), "bare");
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(ResourcesTest, ResolveFindsFilesByExtensionList) {
    EXPECT_EQ(Resources::resolve("Art/Drop", {".svg", ".png"}), dir / "content/Art/Drop.png");
    // Drop.png exists, but just the extensions asked for are tried.
    EXPECT_EQ(Resources::find("Art/Drop", {".wav"}), std::nullopt);
    // A directory is not a resource.
    EXPECT_EQ(Resources::find("Art", {""}), std::nullopt);
}

TEST_F(ResourcesTest, MissingResourceGivesOneWarningNamingIt) {
    LogCapture log;
    EXPECT_EQ(Resources::loadText("Localization/Klingon"), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Localization/Klingon"));
    EXPECT_EQ(Resources::find("Localization/Klingon", {".txt"}), std::nullopt);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "find is silent";
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    // The second path starts inside the root and climbs out: one ".." leaves Localization, the
    // next leaves content. Looking at the first part alone would let it through.
    const std::string escaping[] = {"../secret", "Localization/../../secret", "..", "/etc/passwd",
                                    (dir / "secret").string(), ""};
    for (const std::string& path : escaping) {
        LogCapture log;
        EXPECT_EQ(Resources::loadText(path), std::nullopt) << path;
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << path;
    }
    EXPECT_TRUE(Resources::isSafePath("Localization/English"));
    // Two dots within a name are not a step to the parent folder, so a plain search for ".." would
    // refuse too much.
    EXPECT_TRUE(Resources::isSafePath("a..b/c"));
}

}  // namespace

// What scene files name (a sprite, a sound, an animation) stays inside the resources folder:
// a path out of it is refused with a warning even where a file of that kind lies there.
TEST_F(ResourcesTest, ImagesSoundsAndAnimationsOutsideTheFolderAreRefused) {
    const std::filesystem::path built = DOUSE_BUILT_CONTENT;
    // Real files of the right kind, copied under the name the paths below use. Each loader could
    // read its file if the path were let through, so a null result comes from the refusal.
    std::filesystem::copy_file(built / "Art/Flow/star_off.png", dir / "outside.png");
    std::filesystem::copy_file(built / "Audio/Switch.wav", dir / "outside.wav");
    Files::writeAllText(dir / "outside.json", R"({"layers": [{"states": [{"name": "A"}]}]})");
    RecordingBackend backend;
    SpriteCache sprites(backend, (dir / "content").string());
    // Clips and controllers are cached beyond a single test; emptied so that the results below do
    // not depend on earlier loads.
    AudioClip::clearCache();
    AnimatorControllerLoader::clearCache();
    // One path climbs out relative to the root, the other is absolute; both lead to the files just
    // made.
    for (const std::string& path : {std::string("../outside"), (dir / "outside").string()}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(sprites.load(path), nullptr);
        EXPECT_EQ(AudioClip::load(path), nullptr);
        EXPECT_EQ(AnimatorControllerLoader::load(path), nullptr);
        // Three loads, three lines: each refusal is reported once, with no second message from a
        // decoder further on.
        EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 3);
        EXPECT_TRUE(log.has(LogLevel::Warning, "must stay inside the resources folder"));
    }
}
