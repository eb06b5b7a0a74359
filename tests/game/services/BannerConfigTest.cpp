/*
 * Covers the list of screen sizes for which the banner is switched off. The list comes from a
 * cache file if there is one, otherwise from the packaged content, and is read on first use and
 * again on refresh(). Tests therefore write the file and set the screen size before they first
 * touch Instance(), or call refresh() afterwards.
 */
#include <filesystem>

#include "engine/platform/Resources.h"
#include "tests/game/services/ServicesFixture.h"

using namespace douse;
using WH = BannerConfig::ScreenWH;

namespace {

class BannerConfigTest : public test::ServicesTest {
protected:
    // oldRoot is initialised before the body changes the root, so the destructor can put the
    // earlier root back for later tests.
    BannerConfigTest() : oldRoot(Resources::root()) { Resources::setRoot(DOUSE_BUILT_CONTENT); }
    ~BannerConfigTest() override { Resources::setRoot(oldRoot); }
    std::filesystem::path oldRoot;
};

TEST_F(BannerConfigTest, OnlyTheExactScreenSizeSwitchesTheBannerOff) {
    writeBanner("1080|1920");
    AppInfo::setScreenSize(1080, 1920);
    EXPECT_FALSE(BannerConfig::Instance().isBannerEnabled);
    EXPECT_FALSE(BannerConfig::Instance().canShowBanner());
    AppInfo::setScreenSize(1920, 1080);  // rotated: no match
    BannerConfig::refresh();
    EXPECT_TRUE(BannerConfig::Instance().isBannerEnabled);
    EXPECT_TRUE(BannerConfig::Instance().canShowBanner());
    EXPECT_EQ(BannerConfig::Instance().data, (std::vector<WH>{{1080, 1920}}));
}

TEST_F(BannerConfigTest, BlankLinesAndMixedLineEndsGiveOneEntryPerLine) {
    // Stray \r and \n in either order only make blank lines, which add nothing. In the last entry
    // the fields after the second '|' are ignored, so 1440|2560|extra|x gives {1440, 2560}.
    const auto data = BannerConfig::parse("\r\n480|800\r\n\r\n720|1280\n\r1080|1920\r\r\n1440|2560|extra|x\n\n", "t");
    EXPECT_EQ(data, (std::vector<WH>{{480, 800}, {720, 1280}, {1080, 1920}, {1440, 2560}}));
}

TEST_F(BannerConfigTest, TheCacheFileReplacesThePackagedListUntilRefresh) {
    AppInfo::setScreenSize(480, 800);
    EXPECT_FALSE(BannerConfig::Instance().isBannerEnabled);  // packaged list
    writeBanner("720|1280\n");
    EXPECT_FALSE(BannerConfig::Instance().isBannerEnabled);  // read once
    BannerConfig::refresh();
    EXPECT_TRUE(BannerConfig::Instance().isBannerEnabled);
    // The cached list replaces the packaged one and is not merged with it: 480x800 is gone, which
    // is why the banner came back on.
    EXPECT_EQ(BannerConfig::Instance().data, (std::vector<WH>{{720, 1280}}));
}

TEST_F(BannerConfigTest, ThePackagedListHoldsSmallScreensOnly) {
    test::LogCapture log;
    const auto& data = BannerConfig::Instance().data;
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_FALSE(data.empty());
    for (const WH& s : data) {
        EXPECT_LT(s.width, s.height);  // portrait, as the game runs
        EXPECT_LE(s.width, 540);
    }
    EXPECT_TRUE(BannerConfig::Instance().isBannerEnabled);  // the 1080x1920 default screen
}

// Bad lines must not stop the game: each is named with its line number and skipped.
TEST_F(BannerConfigTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    writeBanner("480|800\r\nabc\r\n720\r\n1080|x\r\n 720 | 1280 \r\n|\r\n99999999999|1\r\n1440|2560");
    AppInfo::setScreenSize(1440, 2560);
    test::LogCapture log;
    const BannerConfig& c = BannerConfig::Instance();
    EXPECT_EQ(c.data, (std::vector<WH>{{480, 800}, {720, 1280}, {1440, 2560}}));
    // The match is the very last line, so entries after bad lines still take effect.
    EXPECT_FALSE(c.isBannerEnabled);
    const std::string& file = PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE();
    EXPECT_TRUE(log.has(LogLevel::Error, file + ": line 2 'abc'"));
    EXPECT_TRUE(log.has(LogLevel::Error, file + ": line 3 '720'"));
    EXPECT_TRUE(log.has(LogLevel::Error, file + ": line 4 '1080|x'"));
    EXPECT_TRUE(log.has(LogLevel::Error, file + ": line 6 '|'"));
    EXPECT_TRUE(log.has(LogLevel::Error, file + ": line 7 '99999999999|1'"));
    EXPECT_EQ(log.count(LogLevel::Error), 5);
}

TEST_F(BannerConfigTest, WithNoListAtAllTheBannerStaysOn) {
    // The fixture's data directory is new and holds no cache file, so with an empty content root
    // neither source has a list.
    test::TempDir empty("no-content");
    Resources::setRoot(empty.path());
    test::LogCapture log;
    EXPECT_TRUE(BannerConfig::Instance().isBannerEnabled);
    EXPECT_TRUE(BannerConfig::Instance().data.empty());
    EXPECT_TRUE(log.has(LogLevel::Error, "BannerConfig/bannerConfig is missing"));
}

}  // namespace
