/*
 * Tests the game's flow end to end in two ways. The first tests start the built binary as a child
 * process and judge it by what it leaves behind: exit code, dumped state, standard error and the
 * files in its data folder, so a second run sees the save of the first. The later ones work
 * in-process, reading the shipped content or driving an Engine frame by frame. They share static
 * state in LevelManager, AppInfo and Time, and reset what they used at the end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/render/RecordingBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/GameRegistration.h"
#include "game/flow/BaseController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneAnimCoverManager.h"
#include "game/services/FileHelper.h"
#include "game/services/PathHelper.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace douse;

namespace {

using douse::test::readFile;

// The game binary, headless, on the given data folder; its exit code.
int runGame(const fs::path& data, const std::string& extra, const fs::path& out) {
    // The paths stand in single quotes for the shell, but extra goes in as it is: a caller must
    // quote any path it puts there. The output names are fixed, so a second run into the same
    // folder replaces the first run's stderr.txt.
    std::string cmd = std::string("'") + DOUSE_BINARY + "' --headless --data-dir '" + data.string() + "' --dump-state '" +
                      (out / "state.json").string() + "' " + extra + " 2>'" + (out / "stderr.txt").string() + "'";
    // std::system returns a wait status, in which exit code 1 is 256 on Linux, so the code has to
    // be unpacked. A command that did not exit normally gives -1, which no exit code can equal.
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Searches the dump as plain text, so the key must be followed by a colon and exactly one space.
// Without the key the result is empty and the caller's comparison with a scene name fails.
std::string sceneOf(const fs::path& out) {
    std::string state = readFile(out / "state.json");
    auto at = state.find("\"scene\": \"");
    if (at == std::string::npos) return {};
    // The searched text is 10 characters long, so this moves to the first character of the value,
    // which runs up to the next quote.
    at += 10;
    return state.substr(at, state.find('"', at) - at);
}

class FlowRunTest : public ::testing::Test {
protected:
    fs::path data() const { return dir.path() / "data"; }
    test::TempDir dir{"flow-run"};
};

}  // namespace

// 1.5 s of the first scene, the loading scene, the cover: all well inside 240 frames.
TEST_F(FlowRunTest, FirstLaunchPlaysTheFirstLevelThenLaterLaunchesEnterHome) {
    ASSERT_EQ(runGame(data(), "--frames 240", dir.path()), 0) << readFile(dir / "stderr.txt");
    EXPECT_EQ(sceneOf(dir.path()), "Section_1_1");
    // Kept whole, so that the second run can be held to adding no event at all.
    std::string analytics = readFile(data() / "analytics.jsonl");
    // Analytics count section and level from 0, the scene name from 1: level_0_0 is Section_1_1.
    EXPECT_NE(analytics.find("\"name\": \"level_0_0\", \"params\": {\"status\": \"play\"}"), std::string::npos) << analytics;

    ASSERT_EQ(runGame(data(), "--frames 240", dir.path()), 0) << readFile(dir / "stderr.txt");
    EXPECT_EQ(sceneOf(dir.path()), "Home");
    EXPECT_EQ(readFile(data() / "analytics.jsonl"), analytics);  // no level started
    EXPECT_EQ(readFile(data() / "douse.log").find("cannot"), std::string::npos);
}

TEST_F(FlowRunTest, AnUpdateFromOneZeroZeroMigratesTheSaveAndDropsTheRemoteCache) {
    fs::create_directories(data());
    {
        PreferenceStore prefs(data());
        prefs.setString("version", "1.0.0");
        prefs.setInt("unlockLevel", 9);  // levels 0..9 over all sections
        for (int g = 0; g <= 9; ++g) prefs.setInt("levelStar_" + std::to_string(g), 3);
        ASSERT_TRUE(prefs.save());
        // The cache path depends on the data directory, so PathHelper is reset once the directory
        // is set. The path is then taken before both are reset again.
        AppInfo::setDataDirectory(data());
        PathHelper::reset();
        ASSERT_TRUE(FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), "{\"banner_level_show\": 1}"));
    }
    const std::string remote = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    PathHelper::reset();
    AppInfo::reset();

    // The migration walks the catalogue: give it three sections (8, 4 and 4 levels).
    fs::path content = dir.path() / "content";
    fs::copy(DOUSE_BUILT_CONTENT, content, fs::copy_options::recursive);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game starts.
    std::ofstream(content / "LevelConfig/sectionConfig.txt", std::ios::binary)
        << "{\"unlockStarCount\": 0, \"name\": \"Section_1\", \"sceneName\": [1, 2, 3, 4, 5, 6, 7, 8]}\n"
        << "{\"unlockStarCount\": 8, \"name\": \"Section_2\", \"sceneName\": [1, 2, 3, 4]}\n"
        << "{\"unlockStarCount\": 18, \"name\": \"Section_3\", \"sceneName\": [1, 2, 3, 4]}\n";
    ASSERT_EQ(runGame(data(), "--frames 240 --resources '" + content.string() + "'", dir.path()), 0)
        << readFile(dir / "stderr.txt");
    EXPECT_EQ(sceneOf(dir.path()), "Home");
    EXPECT_FALSE(fs::exists(remote));
    PreferenceStore prefs(data());
    EXPECT_EQ(prefs.getString("version"), AppInfo::version());
    // The old save numbers levels straight through all sections. The first section takes up 0 to
    // 7, so old number 8 is level 0 of the second section and 9 is its level 1.
    EXPECT_EQ(prefs.getInt("unlockLevel_0"), 8);  // eight levels in the first section: 0..7 passed
    EXPECT_EQ(prefs.getInt("unlockLevel_1"), 1);  // global 8 and 9 reached, stops at 10
    // Was levelStar_9: 9 - 8 = 1.
    EXPECT_EQ(prefs.getInt("levelStar_1_1"), 3);
    EXPECT_EQ(prefs.getInt("unlockLevel_2"), 0);
}

TEST_F(FlowRunTest, ABrokenSectionConfigurationStopsTheGameNamingTheLine) {
    fs::path content = dir.path() / "content";
    fs::copy(DOUSE_BUILT_CONTENT, content, fs::copy_options::recursive);
    std::string config = readFile(content / "LevelConfig/sectionConfig.txt");
    std::ofstream(content / "LevelConfig/sectionConfig.txt", std::ios::binary)
        << config.substr(0, config.find('\n') + 1) << "{\"unlockStarCount\": 8, \"name\": \"Section_2\"}\n";
    EXPECT_EQ(runGame(data(), "--frames 240 --resources '" + content.string() + "'", dir.path()), 1);
    std::string err = readFile(dir / "stderr.txt");
    EXPECT_NE(err.find("the game cannot start: bad section configuration: LevelConfig/sectionConfig line 2: missing \"sceneName\""),
              std::string::npos)
        << err;
    EXPECT_NE(readFile(data() / "douse.log").find("LevelConfig/sectionConfig line 2"), std::string::npos);
}

// The shipped catalogue names scenes, pictures and previews that all exist.
TEST(FlowContentTest, EverySectionHasItsScenesPictureAndPreviews) {
    test::TempDir data("flow-content");
    PreferenceStore prefs(data.path());
    Resources::setRoot(DOUSE_BUILT_CONTENT);
    LevelManager::reset();
    // With no section the loop below would check nothing and pass.
    ASSERT_GE(LevelManager::getSectionCount(), 1);
    const fs::path root = DOUSE_BUILT_CONTENT;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const Section& section = LevelManager::getSection(s);
        // The name is also the title's key: every language must have it.
        EXPECT_NE(readFile(root / "Localization/Text/English.txt").find("\n" + section.name + "|"), std::string::npos)
            << section.name;
        EXPECT_TRUE(fs::exists(root / ("LevelConfig/SectionImg/" + section.name + ".png"))) << section.name;
        for (int l = 0; l < section.levelCount(); ++l) {
            EXPECT_TRUE(fs::exists(root / "Scenes" / (LevelManager::levelSceneName(section, l) + ".json")))
                << LevelManager::levelSceneName(section, l);
            // The preview is named by the scene number in the list, not by the position: with
            // sceneName [3, 1, 2], level 0 needs 3.png.
            EXPECT_TRUE(fs::exists(root / "LevelConfig/LevelImg" / section.name /
                                   (std::to_string(section.sceneName[l]) + ".png")));
        }
    }
    LevelManager::reset();
}

// A player who three-stars three levels in four never waits for a section: each asks for more
// stars than the one before it, and at most three quarters of all the stars before it.
TEST(FlowContentTest, UnlockCountsKeepAThreeStarPlayerMoving) {
    test::TempDir data("flow-unlock");
    PreferenceStore prefs(data.path());
    Resources::setRoot(DOUSE_BUILT_CONTENT);
    LevelManager::reset();
    int starsBefore = 0, previous = -1;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const Section& section = LevelManager::getSection(s);
        if (s == 0) EXPECT_EQ(section.unlockStarCount, 0) << section.name;
        else {
            EXPECT_GT(section.unlockStarCount, previous) << section.name;
            // Multiplied out to stay in whole numbers. After one section of 8 levels starsBefore
            // is 24, so the next may ask for at most 18, which is what 6 three-starred levels
            // give.
            EXPECT_LE(section.unlockStarCount * 4, starsBefore * 3) << section.name << " after " << starsBefore << " stars";
        }
        previous = section.unlockStarCount;
        // Added after the check, as a section's own stars cannot help to open it.
        starsBefore += 3 * section.levelCount();
    }
    LevelManager::reset();
}

// The real persistent object and its cover animation, in-process, paused by a dialog's time
// scale: a second request while the first is under way is dropped.
TEST(CoveredLoaderTest, TwoQuickRequestsLoadOnceEvenAtTimeScaleZero) {
    test::TempDir data("flow-cover");
    RecordingBackend backend(1080, 1920);
    registerGameComponents();
    AppInfo::setDataDirectory(data.path());
    LevelManager::reset();
    {
        // The block destroys the engine before the static state is reset below. The backend is
        // declared outside it because the engine is given only a pointer.
        Engine engine({data.path(), DOUSE_BUILT_CONTENT, true, &backend});
        std::vector<std::string> loaded;
        engine.scenes().addLoadedListener([&](const std::string& name) { loaded.push_back(name); });
        ASSERT_TRUE(engine.scenes().loadSceneNow("Home"));
        for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
        SceneAnimCoverManager* loader = SceneAnimCoverManager::Instance.get();
        ASSERT_NE(loader, nullptr);
        loaded.clear();

        // At scale 0 a cover running on scaled time would never finish closing, and the wait below
        // would run out with nothing loaded.
        Time::setTimeScale(0.0f);
        // Section is accepted. Level follows in the same frame and Home one frame later, so both
        // fall into the change already under way.
        loader->loadScene("Section");
        loader->loadScene("Level");
        engine.frame(1.0 / 60.0);
        loader->loadScene("Home");
        EXPECT_TRUE(loader->isAnimating);
        for (int i = 0; i < 60 && loaded.empty(); ++i) engine.frame(1.0 / 60.0);
        EXPECT_EQ(loaded, std::vector<std::string>{"Section"});
        EXPECT_EQ(engine.scenes().activeSceneName(), "Section");
        // The test has not raised the scale again itself: the scene change did.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(loader->isAnimating);  // idle again: the next request is carried out
        for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
        loader->loadScene("Home");
        for (int i = 0; i < 60 && loaded.size() < 2; ++i) engine.frame(1.0 / 60.0);
        // The exact list also shows that the dropped requests were not kept and loaded later.
        EXPECT_EQ(loaded, (std::vector<std::string>{"Section", "Home"}));
    }
    LevelManager::reset();
    AppInfo::reset();
    Time::reset();
}

TEST(FlowContentTest, EveryFlowAndLevelSceneLoads) {
    test::TempDir data("flow-scenes");
    registerGameComponents();
    AppInfo::setDataDirectory(data.path());
    LevelManager::reset();
    {
        Engine engine({data.path(), DOUSE_BUILT_CONTENT, true, nullptr});
        test::LogCapture log;
        std::vector<std::string> names = {"Start", "Splash", "Home", "Section", "Level"};
        for (int s = 0; s < LevelManager::getSectionCount(); ++s)
            for (int l = 0; l < LevelManager::getSection(s).levelCount(); ++l)
                names.push_back(LevelManager::levelSceneName(LevelManager::getSection(s), l));
        for (const std::string& name : names) {
            // EXPECT carries on after a failure, so one run names every scene that does not load.
            EXPECT_TRUE(engine.scenes().loadSceneNow(name)) << name;
            engine.frame(1.0 / 60.0);
        }
        EXPECT_FALSE(log.has(LogLevel::Error, "content/")) << "a scene or template file was rejected";
    }
    LevelManager::reset();
    AppInfo::reset();
    Time::reset();
}
