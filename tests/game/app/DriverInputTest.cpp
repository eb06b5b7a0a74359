/*
 * Checks how the driver reads its two text inputs, the command line and the script with one JSON
 * action a line. Accepted input is compared field by field, and rejected input by its full error
 * message, so a change of wording in the parsers fails here. One test also sends options through a
 * round trip, from a parsed parent to worker arguments and back through the parser.
 */
#include <gtest/gtest.h>

#include "game/app/DriverScript.h"
#include "game/app/LaunchOptions.h"

using namespace douse;

namespace {

// Takes the list by value so that the program name can be put in front, where the parser expects
// argv[0]. No null pointer follows the last argument, so the parser has to go by the count.
std::optional<LaunchOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "douse");
    return parseLaunchOptions(static_cast<int>(args.size()), args.data(), error);
}

}  // namespace

TEST(LaunchOptionsTest, ParsesEveryFlag) {
    std::string error;
    auto o = parse({"--headless", "--data-dir", "d", "--resources", "r", "--script", "s.jsonl", "--frames", "600",
                    "--clock", "1700000000", "--language", "Japanese", "--screen", "720x1280", "--network", "none",
                    "--platform", "IPhonePlayer", "--dump-state", "out.json", "--screenshot", "10:a.png",
                    "--screenshot", "20:b.png", "--remote-config", "https://config.example/douse.json"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->resourcesDir, "r");
    EXPECT_EQ(o->scriptPath, "s.jsonl");
    EXPECT_EQ(o->frames, 600);
    EXPECT_EQ(o->clock, 1700000000.0);
    EXPECT_EQ(o->language, "Japanese");
    EXPECT_EQ(o->screenWidth, 720);
    EXPECT_EQ(o->screenHeight, 1280);
    EXPECT_EQ(o->network, "none");
    EXPECT_EQ(o->platform, "IPhonePlayer");
    EXPECT_EQ(o->remoteConfigUrl, std::optional<std::string>("https://config.example/douse.json"));
    EXPECT_EQ(o->dumpStatePath, "out.json");
    // A repeated --screenshot adds to the list in the order given, so the second one is at index
    // 1.
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[1].frame, 20);
    EXPECT_EQ(o->screenshots[1].path, "b.png");
}

// None of these command lines says --headless, yet each must come out headless: the tool flags
// switch it on.
TEST(LaunchOptionsTest, LevelToolsRunHeadless) {
    std::string error;
    auto check = parse({"--check-level", "content/Scenes/x_1.json"}, error);
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(check->checkLevel, "content/Scenes/x_1.json");
    EXPECT_TRUE(check->headless);
    auto record = parse({"--record-hint", "--scene", "x_1", "--script", "s.txt", "--out", "r.json"}, error);
    ASSERT_TRUE(record) << error;
    EXPECT_TRUE(record->recordHint);
    EXPECT_TRUE(record->headless);
    EXPECT_EQ(record->outPath, "r.json");
    auto report = parse({"--level-report", "--scene", "fall_5", "--tries", "0", "--exceptions", "e.txt", "--jobs", "3"}, error);
    ASSERT_TRUE(report) << error;
    EXPECT_TRUE(report->levelReport);
    EXPECT_TRUE(report->headless);
    // Zero is a valid number of tries, while --jobs starts at 1. The rejected cases further down
    // state both ranges.
    EXPECT_EQ(report->tries, 0);
    EXPECT_EQ(report->exceptionsPath, "e.txt");
    EXPECT_EQ(report->jobs, 3);
    EXPECT_FALSE(report->worker);
}

// A worker is started with what shapes a level run, and nothing of the player's save.
TEST(LaunchOptionsTest, WorkersPlayLevelsAsTheirParentDoes) {
    std::string error;
    auto o = parse({"--validate-levels", "--resources", "r", "--language", "Arabic", "--screen", "1080x2400",
                    "--data-dir", "d", "--clock", "1700000000", "--jobs", "4"},
                   error);
    ASSERT_TRUE(o) << error;
    std::vector<std::string> args = workerArguments(*o, "--validate-levels");
    // The data directory and the job count are left out. Platform and network appear although the
    // parent was not given them, so their defaults are written out as Android and wifi. The clock
    // is printed with six decimals, and the comparison also fixes the order of the flags.
    std::vector<std::string> expected = {"--headless", "--validate-levels", "--worker", "--resources", "r",
                                         "--language", "Arabic", "--screen", "1080x2400", "--platform", "Android",
                                         "--network", "wifi", "--clock", "1700000000.000000"};
    EXPECT_EQ(args, expected);
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // parse is done.
    std::vector<const char*> argv = {"douse"};
    for (auto& a : args) argv.push_back(a.c_str());
    auto worker = parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(worker) << error;
    EXPECT_TRUE(worker->worker && worker->validateLevels && worker->dataDir.empty());
}

TEST(LaunchOptionsTest, RejectsBadFlagsWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    // Values can be refused at different stages. "soon" is no number at all, while "nan" and
    // "1e300" can be read as floating-point values and have to fail the range check. NaN compares
    // false with both limits, so a check that only asks whether a value is below 0 or above 1e11
    // would let it through.
    std::vector<Case> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames expects a whole number of frames, got \"ten\""},
        {{"--frames", "-1"}, "--frames expects a whole number of frames, got \"-1\""},
        {{"--screen", "1080"}, "--screen expects WIDTHxHEIGHT in pixels, got \"1080\""},
        {{"--network", "5g"}, "--network expects none, wifi or cellular, got \"5g\""},
        {{"--remote-config", "file:///etc/passwd"},
         "--remote-config expects an http:// or https:// link, got \"file:///etc/passwd\": only http:// and https:// links are supported"},
        {{"--screenshot", "x.png"}, "--screenshot expects FRAME:FILE.png, got \"x.png\""},
        {{"--clock", "soon"}, "--clock expects epoch seconds (0 to 1e11), got \"soon\""},
        {{"--clock", "nan"}, "--clock expects epoch seconds (0 to 1e11), got \"nan\""},
        {{"--clock", "1e300"}, "--clock expects epoch seconds (0 to 1e11), got \"1e300\""},
        {{"--replay", "r.txt", "--scene", "Home"},
         "--replay plays the recording's own input and scene: no --script, --scene, --play-solution or --hint-from-log"},
        {{"--record-hint", "--scene", "Section_1_1"}, "--record-hint needs --scene SCENE and --script FILE"},
        {{"--out", "r.json"}, "--out is for --record-hint and --hint-from-log"},
        {{"--check-level"}, "--check-level needs a value"},
        {{"--jobs", "0"}, "--jobs expects a number of processes from 1 to 256, got \"0\""},
        {{"--tries", "many"}, "--tries expects a number of random plays from 0 to 100000, got \"many\""},
    };
    for (auto& c : cases) {
        // A fresh string for each case, so that a message left by the previous one cannot satisfy
        // the comparison.
        std::string error;
        EXPECT_FALSE(parse(c.args, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(DriverScriptTest, ParsesActionsAndOrdersThemByFrame) {
    std::string error;
    // Entries are out of order on purpose, with a blank line and a comment that must be skipped.
    // Eight entries give nine actions, because the tap at frame 30 becomes a press at 30 and a
    // release at 31. That release stays ahead of the key press also at 31, so actions of the same
    // frame have a fixed order too.
    auto s = DriverScript::parse(
        "{\"frame\": 30, \"tap\": [540, 960]}\n"
        "\n"
        "# a comment\n"
        "{\"frame\": 5, \"tapObject\": \"sprites/box1\"}\n"
        "{\"frame\": 31, \"key\": \"back\"}\n"
        "{\"frame\": 40, \"background\": 60}\n"
        "{\"frame\": 41, \"clock\": 86400}\n"
        "{\"frame\": 50, \"press\": [1, 2]}\n"
        "{\"frame\": 51, \"move\": [3, 4]}\n"
        "{\"frame\": 52, \"release\": [5, 6]}\n",
        "s.jsonl", error);
    ASSERT_TRUE(s) << error;
    using K = ScriptAction::Kind;
    std::vector<std::pair<int64_t, K>> got;
    for (auto& a : s->actions) got.emplace_back(a.frame, a.kind);
    std::vector<std::pair<int64_t, K>> want = {{5, K::TapObject}, {30, K::Press}, {31, K::Release}, {31, K::Key},
                                               {40, K::Background}, {41, K::Clock}, {50, K::Press},
                                               {51, K::Move}, {52, K::Release}};
    EXPECT_EQ(got, want);
    // The indexes are those after sorting: 0 is the tapObject from the fourth line of text, 1 the
    // press made from the tap, and 4 the trip to the background.
    EXPECT_EQ(s->actions[0].text, "sprites/box1");
    EXPECT_EQ(s->actions[1].point, Vec2(540, 960));
    EXPECT_EQ(s->actions[4].seconds, 60.0);
}

TEST(DriverScriptTest, NamesTheLineOfAMalformedEntry) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The "s" in front of a message is the name passed to parse(), followed by a line number that
    // starts at 1; the first case has a good first line and so reports 2. The upper frame limit is
    // 366 days of 86400 seconds at 60 frames a second, 1897344000. The last case is a deeply
    // nested array, which gets the same message as plain text because a line has to hold an
    // object.
    std::vector<Case> cases = {
        {"{\"frame\": 1, \"tap\": [1, 2]}\nnot json\n", "s:2: not a JSON object"},
        {"{\"tap\": [1, 2]}\n", "s:1: \"frame\" must be a whole number from 0 to 1897344000"},
        {"{\"frame\": -3, \"tap\": [1, 2]}\n", "s:1: \"frame\" must be a whole number from 0 to 1897344000"},
        // A year of frames at most: a tap's release one frame later must not overflow.
        {"{\"frame\": 9223372036854775807, \"tap\": [1, 2]}\n",
         "s:1: \"frame\" must be a whole number from 0 to 1897344000"},
        {"{\"frame\": 1, \"tap\": [1]}\n", "s:1: \"tap\" expects [x, y] in reference pixels (at most 1e5 either way)"},
        {"{\"frame\": 1, \"move\": [1e300, 2]}\n",
         "s:1: \"move\" expects [x, y] in reference pixels (at most 1e5 either way)"},
        {"{\"frame\": 1, \"jump\": true}\n", "s:1: unknown key \"jump\""},
        {"{\"frame\": 1}\n", "s:1: expected exactly one action (tap, press, move, release, tapObject, key, background, clock, screen)"},
        {"{\"frame\": 1, \"key\": \"home\"}\n", "s:1: \"key\" supports only \"back\""},
        {"{\"frame\": 1, \"background\": -1}\n", "s:1: \"background\" expects seconds (0 up to a century)"},
        {"{\"frame\": 1, \"clock\": 1e300}\n", "s:1: \"clock\" expects seconds (0 up to a century)"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n",
         "s:1: not a JSON object"},
    };
    for (auto& c : cases) {
        std::string error;
        // A single bad line rejects the whole script, even when the lines before it were good.
        EXPECT_FALSE(DriverScript::parse(c.text, "s", error));
        EXPECT_EQ(error, c.error);
    }
}
