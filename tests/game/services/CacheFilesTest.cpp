/*
 * Follows the cache files through their life: where their paths point, how they are written, read
 * and deleted, and what the two developer clearing calls remove. The paths come from PathHelper,
 * the file work is done by FileHelper, and the fixture gives each test its own directory and
 * preference store.
 */
#include <filesystem>

#include "engine/platform/Files.h"
#include "game/services/CacheClear.h"
#include "tests/game/services/ServicesFixture.h"

using namespace douse;

namespace {

class CacheFilesTest : public test::ServicesTest {};

TEST_F(CacheFilesTest, PathsHangOffTheDataDirectory) {
    const std::string root = dir.path().string();
    EXPECT_EQ(PathHelper::CACHE_ROOT_DIRECTORY(), root);
    EXPECT_EQ(PathHelper::CACHE_DATA_DIRECTORY(), root + "/data");
    EXPECT_EQ(PathHelper::CACHE_REMOTE_CONFIG_FILE(), root + "/data/remote.data");
    EXPECT_EQ(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE(), root + "/data/banner_remote.data");
    // Resource paths start from the working directory, not from the data directory set by the
    // fixture.
    const std::string res = std::filesystem::current_path().string() + "/Assets/Resources";
    EXPECT_EQ(PathHelper::RES_ROOT(), res);
    EXPECT_EQ(PathHelper::getResPath("LevelConfig/x.txt"), res + "/LevelConfig/x.txt");
    // Computed once: a later change of the data directory does not move them.
    test::TempDir other("services-other");
    AppInfo::setDataDirectory(other.path());
    EXPECT_EQ(PathHelper::CACHE_ROOT_DIRECTORY(), root);
}

TEST_F(CacheFilesTest, ReadWriteAndDeleteTheCache) {
    const std::string& file = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    {
        test::LogCapture log;
        // A missing cache is a normal state, as on a first start: it reads as nullopt and logs
        // nothing.
        EXPECT_EQ(FileHelper::readAllText(file), std::nullopt);
        FileHelper::DeleteRemoteConfigCacheFile();  // nothing there: nothing happens
        EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
    }
    // Asking for a path creates nothing on disk; the first write does.
    EXPECT_FALSE(std::filesystem::exists(PathHelper::CACHE_DATA_DIRECTORY()));
    EXPECT_TRUE(FileHelper::WriteAllText(file, "first, longer text"));  // creates data/
    // The second text is shorter on purpose: if the old file were not cut, the end of the first
    // text would remain after "second".
    EXPECT_TRUE(FileHelper::WriteAllText(file, "second"));
    EXPECT_EQ(FileHelper::readAllText(file), std::optional<std::string>("second"));
    FileHelper::DeleteRemoteConfigCacheFile();
    EXPECT_FALSE(Files::exists(file));
}

TEST_F(CacheFilesTest, DeveloperClearing) {
    writeRemote("{}");
    prefs.setInt("coins", 5);
    prefs.setString("version", "1.0.0");
    test::LogCapture log;
    CacheClear::ClearCachesLevelData();
    EXPECT_TRUE(log.has(LogLevel::Info, "清除缓存远程配置数据成功!!"));
    EXPECT_FALSE(Files::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()));
    // Clearing the level data removes the cached file only, so both preferences are still there
    // until ClearPref().
    EXPECT_EQ(prefs.size(), 2u);
    CacheClear::ClearPref();
    EXPECT_TRUE(log.has(LogLevel::Info, "清除缓存数据成功!!"));
    EXPECT_EQ(prefs.size(), 0u);
}

}  // namespace
